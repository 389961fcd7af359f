// Scorrnd1's screen of the courses' holes on the in-memory console: a tee
// typed in (a par a key, the cursor moving on by itself), each value judged
// as typed, one key copying the tees shown before, a save refused with the
// cursor on what is missing, the pars against the course file named, and a
// hand-edited file that cannot be read left as it is.
#include <gtest/gtest.h>

#include "handicap/course_holes.h"
#include "holes_fixture.h"
#include "records/league_files.h"
#include "round/round_program.h"
#include "support/golden_screen.h"
#include "support/league_files.h"
#include "support/screen_text.h"
#include "support/scripted_services.h"
#include "support/tmux_harness.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

class HolesScreenTest : public ::testing::Test, protected ScriptedServices {
 protected:
  HolesScreenTest() {
    clock.now = DateTime{2026, 12, 24, 18, 30, 0};
    WriteLeague(folder + "/" + kDataFileName, NumberedLeague(2));
    WriteFile(folder + "/" + kHomeCourseFile, kQuarryOakLine);
  }
  // From the round menu to the grid of the home or the away course.
  void OpenGrid(const char* course = "h") { term.Elapse().Type("0").Type(course); }
  void Run() {
    RoundProgram program(con, clock, printer, starter, folder, false);
    try {
      program.Run();
    } catch (const ScriptExhausted&) {
    }
  }
  // The number in the cell of hole h's row (Par, Index, Yards) as shown.
  static std::string Cell(const ScreenBuffer& s, int screenRow, int hole) {
    const int col = 10 + 5 * ((hole - 1) % 9);
    std::string text;
    for (int c = col; c < col + 5; ++c) text += static_cast<char>(s.At(screenRow, c).ch);
    return Trim(text);
  }
};

// Screen rows of the grid: the front nine's par, index and yards on 7 to 9,
// its rating and slope on 10; the back nine's on 13 to 16.
constexpr int kFrontPar = 7, kFrontIndex = 8, kBackIndex = 14;

TEST_F(HolesScreenTest, ATeeTypedInWithAParAKeyAndTheIndexesAndNinesEndedByEnter) {
  OpenGrid();
  term.Snap();
  const TeeHoles blue = BlueHoles();
  for (int h = 0; h < 9; ++h) term.Type(std::to_string(blue.par[static_cast<std::size_t>(h)]));
  for (int h = 0; h < 9; ++h)
    term.Type(std::to_string(blue.strokeIndex[static_cast<std::size_t>(h)])).Press(keys::Enter);
  for (int h = 0; h < 9; ++h) term.Type(std::to_string(blue.yards[static_cast<std::size_t>(h)])).Press(keys::Enter);
  term.Type("37.3").Press(keys::Enter).Type("131").Press(keys::Enter);
  for (int h = 9; h < 18; ++h) term.Type(std::to_string(blue.par[static_cast<std::size_t>(h)]));
  for (int h = 9; h < 18; ++h)
    term.Type(std::to_string(blue.strokeIndex[static_cast<std::size_t>(h)])).Press(keys::Enter);
  for (int h = 9; h < 18; ++h) term.Type(std::to_string(blue.yards[static_cast<std::size_t>(h)])).Press(keys::Enter);
  term.Type("36.2").Press(keys::Enter).Type("127").Press(keys::Enter).Snap();
  term.Type("s").Snap().Type(" ").Press(keys::Esc).Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 4u);
  ExpectScreen(term.snaps[0], "screens/holes_empty");
  ExpectScreen(term.snaps[1], "screens/holes_blue_typed");
  EXPECT_EQ(term.bells, 0);
  EXPECT_NE(Row(term.snaps[2], 22).find("HomeHoles.toml is saved: the holes of the tees B"), std::string::npos)
      << Row(term.snaps[2], 22);
  EXPECT_NE(Row(term.snaps[3], 2).find("R O U N D  O F  T H E  W E E K"), std::string::npos)
      << "Esc after the save leaves without a question";
  const CourseHoles saved = ReadCourseHoles(folder, true);
  ASSERT_NE(saved.Tee('B'), nullptr);
  EXPECT_EQ(*saved.Tee('B'), blue);
  EXPECT_EQ(saved.Tee('W'), nullptr) << "tees without a value are none";
}

TEST_F(HolesScreenTest, EachValueIsJudgedAsTypedAndARefusedOneLeavesNothingBehind) {
  OpenGrid();
  term.Type("7").Snap();                      // par 7: refused, the cursor stays on hole 1
  term.Type("4").Snap();                      // then 4 is taken and the cursor moves on
  term.Press(keys::Down);                     // to hole 2's index
  term.Type("19").Press(keys::Enter).Snap();  // refused
  term.Type("7").Press(keys::Enter);          // hole 2 index 7
  term.Press(keys::Left).Press(keys::Left).Type("7").Press(keys::Enter).Snap();  // hole 1 index 7 too: said
  term.Press(keys::Down).Type("99.").Snap();                                     // a point in yards rings
  Run();
  ASSERT_EQ(term.snaps.size(), 5u);
  EXPECT_NE(Row(term.snaps[0], 22).find("A hole's par is a whole number from 3 to 6"), std::string::npos);
  EXPECT_EQ(Cell(term.snaps[0], kFrontPar, 1), "");
  EXPECT_EQ(term.snaps[0].cursorCol, 15) << "still on hole 1";
  EXPECT_EQ(Cell(term.snaps[1], kFrontPar, 1), "4");
  EXPECT_EQ(Row(term.snaps[1], 22), "") << "the next key clears the message";
  EXPECT_EQ(term.snaps[1].cursorCol, 20) << "on hole 2";
  EXPECT_NE(Row(term.snaps[2], 22).find("A stroke index is a whole number from 1 to 18"), std::string::npos);
  EXPECT_EQ(Cell(term.snaps[2], kFrontIndex, 2), "") << "the refused 19 is gone, not kept for the next digits";
  EXPECT_NE(Row(term.snaps[3], 22).find("Stroke index 7 is also hole 2's"), std::string::npos)
      << Row(term.snaps[3], 22);
  EXPECT_EQ(Cell(term.snaps[3], kFrontIndex, 1), "7");
  EXPECT_EQ(term.bells, 3);
}

TEST_F(HolesScreenTest, OneKeyCopiesTheTeesShownBeforeAndTheParsAgainstTheCourseFileAreNamed) {
  WriteCourseHoles(folder, true, CourseHoles{{BlueHoles(), std::nullopt, std::nullopt}}, "Quarry Oak");
  OpenGrid();
  term.Type("c").Snap();  // nothing shown before: the bell
  term.Type("w").Snap().Type("c").Snap();
  // The 18th a par 4 from the white tees, so 71 as the course file has it.
  for (int k = 0; k < 4; ++k) term.Press(keys::Down);
  for (int k = 0; k < 8; ++k) term.Press(keys::Right);
  term.Type("4");
  term.Type("r").Type("b").Type("r").Type("c").Type("s").Snap();
  Run();
  ASSERT_EQ(term.snaps.size(), 4u);
  EXPECT_EQ(term.bells, 1);
  EXPECT_NE(Row(term.snaps[0], 22).find("Show the tees to copy from first (B, W or R), then these"), std::string::npos);
  EXPECT_NE(Row(term.snaps[1], 19).find("<C> copies the BLUE tees' holes here"), std::string::npos);
  EXPECT_EQ(Cell(term.snaps[1], kFrontPar, 1), "");
  EXPECT_EQ(Cell(term.snaps[2], kFrontPar, 4), "5");
  EXPECT_EQ(Cell(term.snaps[2], kBackIndex, 16), "18");
  EXPECT_NE(Row(term.snaps[2], 22).find("The BLUE tees' par, stroke indexes and yards are copied here"),
            std::string::npos);
  const std::string box = Row(term.snaps[3], 21) + Row(term.snaps[3], 22) + Row(term.snaps[3], 23);
  EXPECT_NE(box.find("HomeHoles.toml is saved: the holes of the tees B, W, R"), std::string::npos) << box;
  EXPECT_NE(box.find("RED"), std::string::npos) << "red copied from blue adds up to 72, not 70: " << box;
  const CourseHoles saved = ReadCourseHoles(folder, true);
  ASSERT_NE(saved.Tee('W'), nullptr);
  EXPECT_EQ(saved.Tee('W')->par[17], 4);
  EXPECT_EQ(saved.Tee('W')->strokeIndex, BlueHoles().strokeIndex);
  EXPECT_EQ(saved.Tee('W')->yards, BlueHoles().yards);
  EXPECT_FALSE(saved.Tee('W')->front.Given()) << "the nines' ratings are the tees' own, not copied";
  EXPECT_EQ(saved.Tee('R')->par[17], 5) << "copied from blue, the tees shown before red";
}

TEST_F(HolesScreenTest, ASaveWithATeeHalfDoneIsRefusedWithTheCursorOnWhatIsMissing) {
  WriteCourseHoles(folder, true, QuarryOakHoles(), "Quarry Oak");
  const std::string before = ReadFile(folder + "/" + kHomeHolesFile);
  OpenGrid();
  // The white tees' hole 12 index cleared: the indexes are no longer 1 to 18.
  term.Type("w").Press(keys::Down).Press(keys::Down).Press(keys::Down).Press(keys::Down).Press(keys::Down);
  term.Press(keys::Right).Press(keys::Right).Press(keys::Del).Type("b").Type("s").Snap();
  term.Press(keys::Esc).Snap().Type("n").Snap().Press(keys::Esc).Type("y").Snap();
  Run();
  ASSERT_EQ(term.snaps.size(), 4u);
  EXPECT_NE(Row(term.snaps[0], 4).find("Tees: WHITE"), std::string::npos) << "the save shows the tees at fault";
  EXPECT_NE(Row(term.snaps[0], 22).find("WHITE tees, hole 12: A stroke index is a whole number from 1 to 18"),
            std::string::npos)
      << Row(term.snaps[0], 22);
  EXPECT_EQ(term.snaps[0].cursorRow, kBackIndex);
  EXPECT_EQ(term.snaps[0].cursorCol, 25);
  EXPECT_NE(Row(term.snaps[1], 22).find("Leave without them (Y/N)?"), std::string::npos);
  EXPECT_NE(Row(term.snaps[2], 2).find("H O L E S"), std::string::npos) << "N stays";
  EXPECT_NE(Row(term.snaps[3], 2).find("R O U N D"), std::string::npos) << "Y leaves";
  EXPECT_EQ(ReadFile(folder + "/" + kHomeHolesFile), before);
}

TEST_F(HolesScreenTest, AFileThatCannotBeReadIsNamedAndLeftAsItIs) {
  WriteFile(folder + "/" + kAwayHolesFile, "[W]\npar = [4, 4]\n");
  OpenGrid("a");
  term.Snap().Type(" ").Snap();
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  const std::string box = Row(term.snaps[0], 20) + " " + Row(term.snaps[0], 21) + " " + Row(term.snaps[0], 22);
  EXPECT_NE(box.find("AwayHoles.toml line 2, W.par: must list the 18"), std::string::npos) << box;
  EXPECT_NE(box.find("mend it by hand or with fairlog course import"), std::string::npos) << box;
  EXPECT_NE(Row(term.snaps[1], 2).find("R O U N D"), std::string::npos);
  EXPECT_EQ(ReadFile(folder + "/" + kAwayHolesFile), "[W]\npar = [4, 4]\n");
}

}  // namespace
}  // namespace fairlog::test
