/*
 * Finds a golfer by key name and pages on from there, for both scores and personnel data. Browse
 * asks for the name and runs a MainPager, which loads the golfer at each position into the shared
 * state, where the BrowseKind's draw and command functions work on it. A command's result decides
 * what follows: Stay shows the golfer again, Search returns to the name prompt and Leave ends the
 * browse.
 */
#include "main/browse.h"

#include "main/main_program.h"
#include "main/screens.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/text.h"

namespace fairlog {
namespace {

class MainPager : public PagerView {
 public:
  MainPager(MainProgram& p, const BrowseKind& kind) : p_(p), kind_(kind) {}

  int Count() override { return p_.state.file.RecordCount(); }

  void Show(int& position) override {
    MainState& st = p_.state;
    // A deletion can leave the position past the new end.
    if (position > Count()) position = 1;
    // The position is changed through the reference, so the correction lasts. With 9 golfers left,
    // position 10 becomes 1 and position 0 becomes 9. RunPager leaves on an empty file before Show
    // is called.
    if (position < 1) position = Count();
    // The golfer of a position is read by the record number of its entry, so
    // that two equal keys still show two golfers and writes go to the one shown.
    st.index.Load(position, st.file, st.record);
    kind_.draw(p_);
    for (int i = 0; i < 3; ++i) CenterText(p_.con, 21 + i, kind_.help[i]);
  }

  Next Command(const Key& key) override { return kind_.command(p_, key); }

 private:
  MainProgram& p_;
  const BrowseKind& kind_;
};

}  // namespace

void Browse(MainProgram& p, const BrowseKind& kind) {
  MainState& st = p.state;
  for (;;) {
    ClearWorkArea(p.con);
    CenterText(p.con, 2, kind.title);
    CenterText(p.con, 4, "Enter the first characters of Key Name or enter 1 for first record");
    CenterText(p.con, 5, "Press Carriage Return to Exit this subroutine.");
    const std::string entry = UpperCase(ReadLine(p.con, 7, 7, "         Key Name: "));
    // An empty entry ends the browse, while a name that is not found only asks again.
    if (entry.empty()) return;
    const auto found = SearchKeyName(st.index, entry, PrefixRule::Trimmed);
    if (!found) {
      PressAnyKey(p.con, "That Key Name was not Found");
      continue;
    }
    // Kept in the shared state and passed to RunPager by reference, so page turns update it there.
    st.browsePosition = *found;
    MainPager pager(p, kind);
    if (RunPager(p, st.browsePosition, pager) == PagerView::Next::Leave) return;
  }
}

namespace {

PagerView::Next ScoreCommand(MainProgram& p, const Key& key) {
  if (key.Is('C'))
    CorrectScores(p);
  else if (key.Is('A'))
    AddScores(p);
  else if (key.Is('S'))
    SetTeeType(p);
  else if (key.Is('D'))
    DeleteGolfer(p);
  else if (key.Is('H'))
    ShowHandicapRecord(p);
  // D is left out on purpose of the flow: after a deletion, as after an unknown key, the browser
  // goes back to the name prompt.
  if (key.Is('C') || key.Is('A') || key.Is('S') || key.Is('H')) return PagerView::Next::Stay;
  return PagerView::Next::Search;
}

// Unlike in the score browser, D stays in the paging here; RunPager then asks for the count again,
// so an emptied file ends the browse.
PagerView::Next PersonnelCommand(MainProgram& p, const Key& key) {
  if (key.Is('D')) {
    DeleteGolfer(p);
    return PagerView::Next::Stay;
  }
  if (key.Is('E')) {
    GolferEntryScreen(p, EntryMode::Edit);
    return PagerView::Next::Stay;
  }
  return PagerView::Next::Search;
}

}  // namespace

void BrowseScores(MainProgram& p) {
  static const BrowseKind kScores{"   B R O W S E  S C O R E   R E C O R D S   ",
                                  ShowScoreRecord,
                                  {" <PgUp> = Previous Record, <PgDn> = Next Record.",
                                   " <D> = Delete Record, <C> = Correct Scores, <A> = Add Scores ",
                                   " <S>et home course tee type, <Esc> = go to MAIN MENU."},
                                  ScoreCommand};
  Browse(p, kScores);
}

void BrowsePersonnel(MainProgram& p) {
  // MainPager holds only a reference to the kind, so it must outlive the browse; being static, it
  // does.
  static const BrowseKind kPersonnel{
      " B R O W S E  P E R S O N N E L  D A T A ",
      ShowPersonnelRecord,
      {" <PgUp> = Previous Record, <PgDn> = Next Record.", " <D> = Mark a record for deletion.",
       " <E>dit a Record, <Esc> = go to MAIN MENU."},
      PersonnelCommand};
  Browse(p, kPersonnel);
}

}  // namespace fairlog
