#include "main/browse.h"

#include "main/main_program.h"
#include "main/screens.h"
#include "platform/console.h"
#include "screen/entry.h"
#include "screen/screen.h"

namespace fairlog {
namespace {

// Finds the golfer to start from; false sends the operator back to the prompt.
bool Search(MainProgram& p, const std::string& entry) {
  MainState& st = p.state;
  if (st.index.FindKeyPrefix(entry, PrefixRule::Trimmed, st.file, st.record)) {
    st.browsePosition = st.index.currentEntry;
    return true;
  }
  if (entry == "1") {
    st.browsePosition = 1;
    return true;
  }
  PressAnyKey(p.con, "That Key Name was not Found");
  return false;
}

// Returns false when the browser is to end.
bool Page(MainProgram& p, const BrowseKind& kind) {
  MainState& st = p.state;
  for (;;) {
    const int count = st.file.RecordCount();
    if (count == 0) return false;
    if (st.browsePosition > count) st.browsePosition = 1;
    if (st.browsePosition < 1) st.browsePosition = count;
    // The golfer of a position is read by the record number of its entry, so
    // that two equal keys still show two golfers and writes go to the one shown.
    st.index.Load(st.browsePosition, st.file, st.record);
    kind.draw(p);
    for (int i = 0; i < 3; ++i) CenterText(p.con, 21 + i, kind.help[i]);
    const std::string key = p.MenuKey();
    if (key == EscKey) return false;
    if (key == PgDnKey || key == PgUpKey) {
      ClearWorkArea(p.con);
      st.browsePosition += key == PgDnKey ? 1 : -1;
      continue;
    }
    switch (kind.command(p, key)) {
      case BrowseNext::ShowAgain: break;
      case BrowseNext::SearchAgain: return true;
      case BrowseNext::Leave: return false;
    }
  }
}

}  // namespace

void Browse(MainProgram& p, const BrowseKind& kind) {
  for (;;) {
    ClearWorkArea(p.con);
    CenterText(p.con, 2, kind.title);
    CenterText(p.con, 4, "Enter the first characters of Key Name or enter 1 for first record");
    CenterText(p.con, 5, "Press Carriage Return to Exit this subroutine.");
    const std::string entry = UpperCase(ReadLine(p.con, 7, 7, "         Key Name: "));
    if (entry.empty()) return;
    if (!Search(p, entry)) continue;
    if (!Page(p, kind)) return;
  }
}

namespace {

BrowseNext ScoreCommand(MainProgram& p, const std::string& key) {
  if (key == "C") CorrectScores(p);
  else if (key == "A") AddScores(p);
  else if (key == "S") SetTeeType(p);
  else if (key == "D") DeleteGolfer(p);
  if (key == "C" || key == "A" || key == "S") return BrowseNext::ShowAgain;
  return BrowseNext::SearchAgain;
}

BrowseNext PersonnelCommand(MainProgram& p, const std::string& key) {
  if (key == "D") {
    DeleteGolfer(p);
    return BrowseNext::ShowAgain;
  }
  if (key == "E") {
    GolferEntryScreen(p, EntryMode::Edit);
    return BrowseNext::ShowAgain;
  }
  return BrowseNext::SearchAgain;
}

}  // namespace

void BrowseScores(MainProgram& p) {
  static const BrowseKind kScores{
      "   B R O W S E  S C O R E   R E C O R D S   ",
      ShowScoreRecord,
      {" <PgUp> = Previous Record, <PgDn> = Next Record.",
       " <D> = Delete Record, <C> = Correct Scores, <A> = Add Scores ",
       " <S>et home course tee type, <Esc> = go to MAIN MENU."},
      ScoreCommand};
  Browse(p, kScores);
}

void BrowsePersonnel(MainProgram& p) {
  static const BrowseKind kPersonnel{
      " B R O W S E  P E R S O N N E L  D A T A ",
      ShowPersonnelRecord,
      {" <PgUp> = Previous Record, <PgDn> = Next Record.", " <D> = Mark a record for deletion.",
       " <E>dit a Record, <Esc> = go to MAIN MENU."},
      PersonnelCommand};
  Browse(p, kPersonnel);
}

}  // namespace fairlog
