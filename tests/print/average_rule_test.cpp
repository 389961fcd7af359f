// Scorprn1 under the average rule: the worked example on the roster and the
// record screen, "NH" for a golfer with fewer than `best` scores.
#include "print_fixture.h"

namespace fairlog::test {
namespace {

class AverageRuleTest : public PrintTest {
 protected:
  void SetUp() override {
    // Every tee 72.0 / 113, par 72, at home.
    Courses(Course("Level Links", "72.0 72.0 72.0", "113 113 113"), Course("Hill Top", "73 71 70", "130 120 113"));
    WriteFile(folder + "/League.toml", "[handicap]\nrule = \"average\"\nbest = 3\nof = 5\npercent = 90\n");
    // SMITH as the worked example leaves him, newest first; BAKER with two.
    League({MakeGolfer("SMITH", "Smith", "John", 'W', 8.1f,
                       {{12106, 80, 72.0f, 113.0f},
                        {12096, 90, 72.0f, 113.0f},
                        {12086, 85, 72.0f, 113.0f},
                        {12076, 78, 72.0f, 113.0f},
                        {12066, 95, 72.0f, 113.0f},
                        {12056, 100, 72.0f, 113.0f}}),
            MakeGolfer("BAKER", "Baker", "Bo", 'W', 0.0f, {{0, 90, 72.0f, 113.0f}, {0, 88, 72.0f, 113.0f}})});
  }
};

TEST_F(AverageRuleTest, TheRosterShowsTheWorkedExample) {
  term.Type("1").Type("1");
  Line("league");
  Line("date");
  term.Press(keys::Enter).Press(keys::Enter);
  Polls(2).Press(keys::Esc).Press(keys::Esc);
  Run();
  const auto lines = PrintedLines(printer.output);
  ASSERT_EQ(lines.size(), 11u);
  // In key order; the course handicap 8 of the index 8.1 on 72.0 / 113,
  // par 72.
  EXPECT_EQ(lines[8], "Baker            Bo         WHITE              2          NH           NH");
  EXPECT_EQ(lines[9], "Smith            John       WHITE              6          8           8.1");
}

TEST_F(AverageRuleTest, TheRecordScreenRestsTheIndexOnTheBestThree) {
  term.Type("2");
  Line("SMITH").Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_EQ(At(term.snaps[0], 4, 30, 19), "   HCAP INDEX:  8.1");
  EXPECT_EQ(At(term.snaps[0], 6, 52, 17), "HOME CSE HCAP:  8");
  EXPECT_EQ(At(term.snaps[0], 8, 3, 38), "Handicaps are based on  3  lowest scor");
}

}  // namespace
}  // namespace fairlog::test
