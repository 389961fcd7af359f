// Correcting single dates, scores, course ratings and slopes by slot number.
#include <optional>

#include "handicap/score_rule.h"
#include "main/main_program.h"
#include "main/screens.h"
#include "round_data/round_posting.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "system/clock.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/numtext.h"

namespace fairlog {
namespace {

struct KindPrompts {
  ScoreValue kind;
  const char* slot;
  const char* value;
};

constexpr KindPrompts kKinds[] = {
    {ScoreValue::Date, "Enter number of Score date to be corrected: ? ", "Corrected Score Date is:? "},
    {ScoreValue::Score, "Enter number of Score to be corrected: ? ", "Corrected Score is:? "},
    {ScoreValue::CourseRating, "Enter number of the course rating to be corrected:? ", "Corrected Course Rating is:? "},
    {ScoreValue::Slope, "Enter number of the slope value to be corrected:? ", "Corrected Slope Value is:? "},
};

const std::string kEscAnswer = "\x1b";

// Every answer here is a text entry, so a comma is refused like anywhere else.
bool NoComma(const std::string& text) { return text.find(',') == std::string::npos; }

void ShowRecord(MainProgram& p) {
  ClearBlock(p.con, 21, 23, 1, 80);
  DrawMainFrame(p.con);
  CenterText(p.con, 2, "   C O R R E C T   S C O R E  D A T A   ");
  ShowScoreRecord(p);
}

// Reads a corrected value as text (not a number counts as 0); a value the
// score rule refuses is asked again with the rule. Each is judged on its own:
// the slot's other values may be older than the rule. nullopt: skip this
// kind.
std::optional<double> ReadValue(MainProgram& p, const KindPrompts& k, bool& leave) {
  const DateTime today = p.clock.Now();
  auto check = [&k, &p, &today](const std::string& text) -> std::optional<std::string> {
    if (!NoComma(text)) return "";
    if (text.empty() || text == kEscAnswer) return std::nullopt;
    if (auto refusal = ValueRefusal(k.kind, NumericValue(text), p.state.rule)) return refusal;
    // A history dates each score by its play: no day after today.
    if (k.kind == ScoreValue::Date && p.state.history.Kept()) return PlayDayRefusal(NumericValue(text), today);
    return std::nullopt;
  };
  const std::string text = ReadChecked(p.con, 22, 7, k.value, check, EscMode::Answer);
  leave = text == kEscAnswer;
  if (text.empty() || leave) return std::nullopt;
  return NumericValue(text);
}

// The rule has taken the value: a date or score is a whole number a record holds.
void Store(ScoreSlots& s, ScoreValue kind, int slot, double value) {
  switch (kind) {
    case ScoreValue::Date: s.date[slot] = static_cast<std::int16_t>(value); break;
    case ScoreValue::Score: s.score[slot] = static_cast<std::int16_t>(value); break;
    case ScoreValue::CourseRating: s.courseRating[slot] = ToSingle(value); break;
    case ScoreValue::Slope: s.slope[slot] = ToSingle(value); break;
  }
}

// Said where a slot number that the record does not have was typed.
std::string NoSuchSlot(double typed) { return "There is no score number" + FreeSingle(ToSingle(typed)); }

// One kind of the pass; false when the operator answered Esc. A slot that
// the record does not have still has its value asked, so that what was
// typed ahead lands in the prompts it was meant for; nothing changes, and
// the notice (in notice, with the bell) stands below the next kind's prompts.
bool CorrectOne(MainProgram& p, const KindPrompts& k, bool& slopeStored, std::string& notice) {
  bool leave = false;
  notice.clear();
  const std::string slotText = ReadAccepted(p.con, 21, 7, k.slot, NoComma, EscMode::Answer);
  if (slotText == kEscAnswer) return false;
  std::optional<double> missingSlot;
  if (!slotText.empty()) {
    const double asTyped = NumericValue(slotText);
    const auto slot = ToInt16(asTyped);
    const bool exists = slot && *slot >= 1 && *slot <= ScoreSlots::kSlots;
    const auto value = ReadValue(p, k, leave);
    if (!exists) {
      missingSlot = asTyped;
    } else if (value) {
      Store(p.state.slots, k.kind, *slot, *value);
      if (k.kind == ScoreValue::Slope) slopeStored = true;
    }
  }
  ClearBlock(p.con, 21, 23, 7, 70);
  if (missingSlot && !leave) {
    p.con.Bell();
    notice = NoSuchSlot(*missingSlot);
    p.con.Write(23, 7, notice);
  }
  return !leave;
}

LeagueHistory::Change Recompute(MainProgram& p, bool keep) {
  const LeagueHistory::Change change = p.ComputeIndex(ScoreChange::Correction, keep);
  ClearWorkArea(p.con);
  ShowScoreRecord(p);
  return change;
}

std::string IndexShown(const std::optional<Tenths>& index) { return index ? TenthsText(*index) : "NH"; }

// Under a rule that keeps a history, what the correction did to it.
void SayRevision(MainProgram& p, const LeagueHistory::Change& change) {
  if (!p.state.history.Kept()) return;
  PressAnyKey(p.con, "Index before the correction " + IndexShown(change.before) + ", after it " +
                         IndexShown(change.after) + "; " + std::to_string(change.revised) +
                         (change.revised == 1 ? " line" : " lines") + " of the history revised");
}

}  // namespace

void CorrectScores(MainProgram& p) {
  MainState& st = p.state;
  ShowRecord(p);
  for (;;) {
    st.slots.LoadFrom(st.record);
    ClearBlock(p.con, 21, 21, 3, 77);
    bool slopeStored = false;
    std::string notice;  // of the last kind, the slope, whose prompts the save prompt follows
    for (const KindPrompts& k : kKinds)
      if (!CorrectOne(p, k, slopeStored, notice)) return;
    if (slopeStored) Recompute(p, false);
    p.con.Clear();
    st.slots.StoreTo(st.record);
    ShowRecord(p);
    p.con.Write(22, 3, "Press <S> to save this record as shown and display new Handicap");
    p.con.Write(23, 3, "Press <Esc> to quit without saving changes.");
    if (!notice.empty()) p.con.Write(21, 3, notice);  // above the save prompt
    const Key key = p.MenuKey();
    ClearBlock(p.con, 21, 23, 1, 80);
    if (key == keys::Esc) return;
    if (key.Is('S')) {
      const LeagueHistory::Change change = Recompute(p, true);
      // A posted round whose score this changes follows it in the same step.
      const int n = st.index.CurrentRecordNumber();
      const std::vector<FollowedRound> rounds = RoundsFollowing(p.folder, st.file.Read(n), st.record);
      if (p.BeforeChange() && p.SaveRecord(n, ChangesOf(FilesAlong(rounds)))) {
        SayRevision(p, change);
        for (const FollowedRound& r : rounds) PressAnyKey(p.con, r.said + "; its results and the standings follow");
      }
      p.DropUnsaved();
      CenterText(p.con, 2, "  B R O W S E  S C O R E  R E C O R D S  ");
      return;
    }
  }
}

}  // namespace fairlog
