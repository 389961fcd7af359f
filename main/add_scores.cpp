// Adding scores: each new score enters slot 1 and pushes the others down.
#include "handicap/score_entry.h"
#include "main/main_program.h"
#include "main/score_answers.h"
#include "main/screens.h"
#include "main/tee_answer.h"
#include "records/course_stats.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "system/clock.h"
#include "terminal/console.h"

namespace fairlog {
namespace {

// The tees, the pause and the four entries of one score, each value asked
// until the score rule takes it; false when the pause was answered with Esc.
bool EnterOneScore(MainProgram& p, std::string& tees) {
  Console& con = p.con;
  MainState& st = p.state;
  ClearBlock(con, 21, 23, 1, 80);
  con.Write(21, 3, "Enter 113 below for slope rating if slope is not used at course.");
  con.Write(22, 3, "Tee Options are B for Blue, W for White and R for Red.");
  tees = AskScoreTees(con, 23, 3, "Tees used for following scores were (B or W or R): ? ", st.record.teeType);
  // The chosen tees decide which home course rating and slope are loaded into the state; the two
  // course prompts below are given them.
  ReadHomeCourse(p.PathOf(kHomeCourseFile), TeeCode(tees), st.homeCourseName, st.homeRating, st.homeSlope);
  ClearBlock(con, 21, 23, 2, 77);
  con.Write(21, 3, "Enter a Carriage Return for both course rating and slope if score");
  con.Write(22, 3, "is for home course. Enter a Carriage Return to continue.");
  // Esc is only remembered here: the four entries are still asked and stored in slot 1, and the
  // result then tells AddScores to drop them.
  const bool esc = p.MenuKey() == keys::Esc;
  ClearBlock(con, 21, 23, 1, 80);
  const DateTime today = p.clock.Now();
  // Today's date is passed only when the league keeps a history; otherwise AskDate gets a null
  // pointer.
  st.slots.date[1] = AskDate(con, 21, 7, "Date:", st.history.Kept() ? &today : nullptr);
  st.slots.score[1] = AskScore(con, 21, 40, "New Score:");
  st.slots.courseRating[1] = AskCourseRating(con, 22, 7, "New Course Rating:", st.homeRating, st.rule);
  st.slots.slope[1] = AskSlope(con, 22, 40, "New Slope Value:", st.homeSlope);
  return !esc;
}

void Redraw(MainProgram& p) {
  ClearWorkArea(p.con);
  ShowScoreRecord(p);
}

}  // namespace

// Works on the slots in the shared state, loaded once before the loop, and copies them to the
// record only after the index is computed. A damaged record is refused before anything is loaded.
void AddScores(MainProgram& p) {
  Console& con = p.con;
  MainState& st = p.state;
  if (p.RefuseDamaged(st.index.CurrentRecordNumber())) return;
  CenterText(con, 2, "  A D D  S C O R E S  T O  R E C O R D  ");
  st.slots.LoadFrom(st.record);
  std::string tees;
  for (;;) {
    // Must come before the entry, which writes straight into slot 1 and would otherwise overwrite
    // the newest score.
    ShiftScoresDown(st.slots);
    if (!EnterOneScore(p, tees)) return p.DropUnsaved();
    CountAddedScore(st.record);
    p.ComputeIndex(ScoreChange::NewScore);
    Redraw(p);
    // SaveRecord is handed only a record number, so the tees and slots have to be in the state's
    // record before the save is offered.
    st.record.teeType = TeeCode(tees);
    st.slots.StoreTo(st.record);
    ClearBlock(con, 21, 23, 3, 75);
    Redraw(p);
    con.Write(21, 7, "Press <S> to save this record as shown.");
    con.Write(22, 7, "Press <Esc> to quit without saving changes.");
    const Key key = p.MenuKey();
    if (key == keys::Esc) return p.DropUnsaved();
    // When BeforeChange returns false the save is skipped, yet the question about another score
    // still follows. Any key other than S or Esc also goes on without saving.
    if (key.Is('S') && p.BeforeChange()) p.SaveRecord(st.index.CurrentRecordNumber());
    Redraw(p);
    ClearBlock(con, 21, 23, 1, 80);
    con.Write(21, 7, "Enter another Score ? (Y/N)");
    const Key again = p.MenuKey();
    // Only N and Esc end the adding; any other key starts another score.
    if (again.Is('N') || again == keys::Esc) {
      p.DropUnsaved();
      CenterText(con, 2, "  B R O W S E  S C O R E  R E C O R D S ");
      return;
    }
  }
}

}  // namespace fairlog
