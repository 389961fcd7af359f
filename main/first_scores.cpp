#include "main/first_scores.h"

#include <algorithm>
#include <cmath>

#include "handicap/handicap.h"
#include "handicap/score_entry.h"
#include "handicap/score_rule.h"
#include "league_screens/build_messages.h"
#include "main/main_program.h"
#include "main/score_answers.h"
#include "main/screens.h"
#include "main/tee_answer.h"
#include "records/course_stats.h"
#include "records/key_index.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "system/files.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/numtext.h"

namespace fairlog {
namespace {

constexpr const char* kTeeOptions = "Tee Options are B for Blue, W for White and R for Red.";

// Both screens start from the home course as it is on disk (ten empty
// fields when the operator has not entered it yet) and from no scores.
CourseStats BeginFirstScores(MainProgram& p) {
  MainState& st = p.state;
  CourseStats home = ReadHomeCourse(p.PathOf(kHomeCourseFile), ' ', st.homeCourseName, st.homeRating, st.homeSlope);
  st.record.ClearScores();
  ClearBlock(p.con, 7, 19, 2, 77);
  ClearWorkArea(p.con);
  return home;
}

void ShowNewHandicap(MainProgram& p) {
  p.ComputeIndex(ScoreChange::Start);
  ClearWorkArea(p.con);
  ShowScoreRecord(p);
}

// The golfer is written whole and flushed before the index learns of him.
// N or Esc drops him; any other key saves.
void ConfirmAndSave(MainProgram& p) {
  MainState& st = p.state;
  CenterText(p.con, 23, "Is this correct and ready to put in file?  (Y/N)");
  const Key answer = p.MenuKey();
  if (answer.Is('N') || answer == keys::Esc || !p.BeforeChange()) return p.DropUnsaved();
  const int number = st.file.RecordCount() + 1;
  // A full disk: the record was not added, and nothing else changed.
  if (!p.SaveRecord(number)) return p.DropUnsaved();
  IndexSortCursor cursor(p.con);
  AddIndexEntry(st.index, number, st.record.keyName, cursor);
}

// Where the entry of a slot stands: slots 1 to 10 down the left half,
// 11 to 20 down the right.
int SlotRow(int slot) { return slot <= 10 ? slot + 8 : slot - 2; }
int SlotColumn(int slot) { return slot <= 10 ? 2 : 42; }

// Date, score, course rating and slope of one slot, each asked until the
// score rule takes it; an empty or zero rating or slope takes the home course
// value of the tees chosen.
void TypeScore(MainProgram& p, int slot) {
  Console& con = p.con;
  MainState& st = p.state;
  const int row = SlotRow(slot), col = SlotColumn(slot);
  const DateTime today = p.clock.Now();
  st.slots.date[slot] = AskDate(con, row, col, "Da" + FreeInt(slot) + ":", st.history.Kept() ? &today : nullptr);
  st.slots.score[slot] = AskScore(con, row, col + 13, "Sc:");
  st.slots.courseRating[slot] = AskCourseRating(con, row, col + 19, "CR:", st.homeRating, st.rule);
  st.slots.slope[slot] = AskSlope(con, row, col + 27, "Sl:", st.homeSlope);
}

// How many scores a count answer asks for; 0 when not from 1 to 20.
int RequestedScores(const std::string& answer) {
  const double v = NumericValue(answer);
  if (!std::isfinite(v) || std::fabs(v) > 1000.0) return 0;
  const long n = RoundHalfEven(v);
  return n >= 1 && n <= ScoreSlots::kSlots ? static_cast<int>(n) : 0;
}

void DrawNewScoresHeading(MainProgram& p) {
  Console& con = p.con;
  const GolferRecord& r = p.state.record;
  CenterText(con, 2, "P U T  S C O R E S  I N T O  N E W  R E C O R D");
  ClearBlock(con, 5, 6, 3, 75);
  con.Write(5, 7, "  Key Name: " + r.keyName);
  con.Write(6, 7, " Last Name: " + r.lastName);
  con.Write(6, 40, " First Name: " + r.firstName);
  ClearBlock(con, 8, 9, 3, 75);
}

// The tees and the number of scores; 0 scores when the count was left empty.
int AskTeesAndCount(MainProgram& p, const CourseStats& home, std::string& tees) {
  Console& con = p.con;
  MainState& st = p.state;
  for (;;) {
    ClearBlock(con, 21, 22, 3, 75);
    st.record.ClearScores();
    con.Write(8, 3, kTeeOptions);
    tees = AskNewGolferTees(con, 9, 3, "Tees used for following scores were: ? ");
    con.Write(10, 3, "Enter 113 below for slope rating if slope is not used at course.");
    con.Write(11, 3, "Enter a Carriage Return for both course rating and slope if score");
    con.Write(12, 3, "is for home course and tees selected above.");
    const std::string count = ReadText(con, 13, 3, "How many Scores to Enter?: ");
    ClearBlock(con, 8, 13, 3, 77);
    SelectTeeValues(home, TeeCode(tees), st.homeRating, st.homeSlope);
    if (count.empty()) return 0;
    if (const int n = RequestedScores(count)) return n;
  }
}

}  // namespace

void ExistingHandicapScreen(MainProgram& p) {
  Console& con = p.con;
  MainState& st = p.state;
  const CourseStats home = BeginFirstScores(p);
  CenterText(con, 2, " A D D  E X I S T I N G  H A N D I C A P  ");
  con.Write(8, 3, kTeeOptions);
  const char tee = TeeCode(AskNewGolferTees(con, 9, 3, "Tees to be used to establish handicap are: ? "));
  SelectTeeValues(home, tee, st.homeRating, st.homeSlope);
  if (CourseRatingRefusal(st.homeRating, st.rule) || SlopeRefusal(st.homeSlope)) {
    // No score can be made without the course values: the new golfer is
    // dropped, as he would be by N at the confirmation.
    PressAnyKey(con, kSetHomeCourse);
    return;
  }
  // A handicap whose scores the rule refuses is asked again, as is a text
  // with a comma.
  const auto scoreOf = [&st](const std::string& line) {
    return st.rule.ScoreForHandicap(NumericValue(line), st.homeSlope, st.homeRating);
  };
  const std::string text =
      ReadChecked(con, 10, 7, "Enter the EXISTING HANDICAP:? ", [&scoreOf, &st](const std::string& line) {
        if (line.find(',') != std::string::npos) return std::optional<std::string>("");
        if (auto refusal = st.rule.ExistingHandicapRefusal(NumericValue(line))) return refusal;
        return HandicapScoreRefusal(scoreOf(line));
      });
  const auto score = static_cast<std::int16_t>(scoreOf(text));
  // The handicap becomes as many scores as the rule makes of one, their
  // places those of the first scores' entry.
  const int count = std::min(st.rule.ExistingHandicapScores(), ScoreSlots::kSlots);
  for (int slot = count; slot >= 1; --slot) {
    const std::string number = FreeInt(slot);
    const int row = SlotRow(slot), col = SlotColumn(slot);
    con.Write(row, col, "Da" + number);
    con.Write(row, col + 13, "Sc");
    con.Write(row, col + 19, "CR");
    con.Write(row, col + 27, "Sl");
  }
  SetExistingHandicapScores(st.slots, count, score, st.homeRating, st.homeSlope);
  StoreFirstScores(st.record, st.slots, tee, count);
  ShowNewHandicap(p);
  ConfirmAndSave(p);
}

void NewScoresScreen(MainProgram& p) {
  MainState& st = p.state;
  const CourseStats home = BeginFirstScores(p);
  DrawNewScoresHeading(p);
  std::string tees;
  const int count = AskTeesAndCount(p, home, tees);
  if (count == 0) return;  // no count: the new golfer is dropped
  p.con.Write(8, 2, std::string(77, '-'));
  for (int slot = count; slot >= 1; --slot) TypeScore(p, slot);
  StoreFirstScores(st.record, st.slots, TeeCode(tees), count);
  ShowNewHandicap(p);
  ConfirmAndSave(p);
}

}  // namespace fairlog
