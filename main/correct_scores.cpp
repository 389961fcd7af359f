// Correcting single dates, scores, course ratings and slopes by slot number.
#include <optional>

#include "data/handicap.h"
#include "main/main_program.h"
#include "main/screens.h"
#include "terminal/console.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "text/numform.h"
#include "text/numtext.h"

namespace fairlog {
namespace {

enum class Kind { Date, Score, CourseRating, Slope };

struct KindPrompts {
  Kind kind;
  const char* slot;
  const char* value;
};

constexpr KindPrompts kKinds[] = {
    {Kind::Date, "Enter number of Score date to be corrected: ? ", "Corrected Score Date is:? "},
    {Kind::Score, "Enter number of Score to be corrected: ? ", "Corrected Score is:? "},
    {Kind::CourseRating, "Enter number of the course rating to be corrected:? ", "Corrected Course Rating is:? "},
    {Kind::Slope, "Enter number of the slope value to be corrected:? ", "Corrected Slope Value is:? "},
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

// Reads a corrected value as text (not a number counts as 0); a date or score
// that cannot be stored in sixteen bits is refused with "Redo from start".
// nullopt: skip this kind.
std::optional<double> ReadValue(MainProgram& p, const KindPrompts& k, bool& leave) {
  const bool whole = k.kind == Kind::Date || k.kind == Kind::Score;
  auto fits = [whole](const std::string& text) {
    if (!NoComma(text)) return false;
    return !whole || text.empty() || text == kEscAnswer || ToInt16(NumericValue(text)).has_value();
  };
  const std::string text = ReadAccepted(p.con, 22, 7, k.value, fits, EscMode::Answer);
  leave = text == kEscAnswer;
  if (text.empty() || leave) return std::nullopt;
  return whole ? static_cast<double>(*ToInt16(NumericValue(text))) : NumericValue(text);
}

void Store(ScoreSlots& s, Kind kind, int slot, double value) {
  switch (kind) {
    case Kind::Date: s.date[slot] = static_cast<std::int16_t>(value); break;
    case Kind::Score: s.score[slot] = static_cast<std::int16_t>(value); break;
    case Kind::CourseRating: s.courseRating[slot] = ToSingle(value); break;
    case Kind::Slope: s.slope[slot] = ToSingle(value); break;
  }
}

// One kind of the pass; false when the operator answered Esc.
bool CorrectOne(MainProgram& p, const KindPrompts& k, bool& slopeStored) {
  bool leave = false;
  const std::string slotText = ReadAccepted(p.con, 21, 7, k.slot, NoComma, EscMode::Answer);
  if (slotText == kEscAnswer) return false;
  if (!slotText.empty()) {
    const double asTyped = NumericValue(slotText);
    const auto slot = ToInt16(asTyped);
    if (!slot || *slot < 1 || *slot > ScoreSlots::kSlots) {
      // The record has only twenty slots: nothing changes.
      PressAnyKey(p.con, "There is no score number" + FreeSingle(ToSingle(asTyped)));
    } else if (auto value = ReadValue(p, k, leave)) {
      Store(p.state.slots, k.kind, *slot, *value);
      if (k.kind == Kind::Slope) slopeStored = true;
    }
  }
  ClearBlock(p.con, 21, 23, 7, 70);
  return !leave;
}

void Recompute(MainProgram& p) {
  ComputeHandicap(p.state.record, p.state.slots);
  ClearWorkArea(p.con);
  ShowScoreRecord(p);
}

}  // namespace

void CorrectScores(MainProgram& p) {
  MainState& st = p.state;
  ShowRecord(p);
  for (;;) {
    st.slots.LoadFrom(st.record);
    ClearBlock(p.con, 21, 21, 3, 77);
    bool slopeStored = false;
    for (const KindPrompts& k : kKinds)
      if (!CorrectOne(p, k, slopeStored)) return;
    if (slopeStored) Recompute(p);
    p.con.Clear();
    st.slots.StoreTo(st.record);
    ShowRecord(p);
    p.con.Write(22, 3, "Press <S> to save this record as shown and display new Handicap");
    p.con.Write(23, 3, "Press <Esc> to quit without saving changes.");
    const Key key = p.MenuKey();
    ClearBlock(p.con, 21, 23, 1, 80);
    if (key == keys::Esc) return;
    if (key.Is('S')) {
      Recompute(p);
      if (p.BeforeChange()) p.WriteInPlace(st.index.CurrentRecordNumber(), st.record);
      CenterText(p.con, 2, "  B R O W S E  S C O R E  R E C O R D S  ");
      return;
    }
  }
}

}  // namespace fairlog
