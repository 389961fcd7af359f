// Scorprn1 under the current rule: "NH" in the index's and the course
// handicap's places of the record screen, the record print, the roster and
// the cards for a golfer with fewer than three scores; the course handicap
// with the course rating less par; the playing handicap where it is chosen.
#include "print_fixture.h"

namespace fairlog::test {
namespace {

class CurrentRuleTest : public PrintTest {
 protected:
  void SetUp() override {
    // White tees: rating 71.3, slope 130, par 72.
    Courses(Course("Willow Run", "72.1 71.3 68.2", "130 130 118"), Course("Pine Hills", "73 71.5 69", "135 113 112"));
    WriteFile(folder + "/League.toml", "[handicap]\nrule = \"current\"\n");
    League({MakeGolfer("ABLE", "Able", "Al", 'W', 20.0f,
                       {{0, 90, 70.0f, 113.0f},
                        {0, 90, 70.0f, 113.0f},
                        {0, 90, 70.0f, 113.0f},
                        {0, 90, 70.0f, 113.0f},
                        {0, 90, 70.0f, 113.0f}}),
            MakeGolfer("BAKER", "Baker", "Bo", 'W', 0.0f, {{0, 90, 70.0f, 113.0f}, {0, 88, 70.0f, 113.0f}})});
  }
  // The roster of the two golfers, printed.
  std::vector<std::string> Roster() {
    term.Type("1").Type("1");
    Line("league");
    Line("date");
    term.Press(keys::Enter).Press(keys::Enter);
    Polls(2).Press(keys::Esc).Press(keys::Esc);
    Run();
    return PrintedLines(printer.output);
  }
};

TEST_F(CurrentRuleTest, RosterShowsNhForAGolferWithTwoScores) {
  const auto lines = Roster();
  ASSERT_EQ(lines.size(), 11u);
  // 20 x 130 / 113 + 71.3 - 72 = 22.3: 22.
  EXPECT_EQ(lines[8], "Able             Al         WHITE              5          22         20.0");
  EXPECT_EQ(lines[9], "Baker            Bo         WHITE              2          NH           NH");
}

TEST_F(CurrentRuleTest, CardsShowNhAndAPlusIndex) {
  League({MakeGolfer("ABLE", "Able", "Al", 'W', -6.6f,
                     {{0, 64, 70.0f, 113.0f}, {0, 64, 70.0f, 113.0f}, {0, 64, 70.0f, 113.0f}})});
  term.Type("1").Type("2").Press(keys::Enter).Press(keys::Enter);
  Polls(1).Press(keys::Esc).Press(keys::Esc);
  Run();
  const auto lines = PrintedLines(printer.output);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], " HCAP INDEX:    --> +6.6");
}

TEST_F(CurrentRuleTest, CardsShowNh) {
  term.Type("1").Type("2").Press(keys::Enter).Press(keys::Enter);
  Polls(2).Press(keys::Esc).Press(keys::Esc);
  Run();
  const auto lines = PrintedLines(printer.output);
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[2], " HOME HANDICAP: --> 22 ");
  EXPECT_EQ(lines[3], " HCAP INDEX:    --> 20.0");
  EXPECT_EQ(lines[13], " HOME HANDICAP: --> NH");
  EXPECT_EQ(lines[14], " HCAP INDEX:    -->   NH");
}

TEST_F(CurrentRuleTest, RecordScreenAndPrintShowNhAndTheCurrentTable) {
  term.Type("2");
  Line("BAKER").Snap().Type("P");
  Line("P").Elapse().Press(keys::PgUp).Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_EQ(At(term.snaps[0], 4, 30, 19), "   HCAP INDEX:   NH");
  EXPECT_EQ(At(term.snaps[0], 6, 52, 17), "HOME CSE HCAP: NH");
  EXPECT_EQ(At(term.snaps[0], 7, 52, 17), "AWAY CSE HCAP: NH");
  EXPECT_EQ(At(term.snaps[0], 8, 3, 38), "Handicaps are based on  0  lowest scor");
  // ABLE: five scores rest on one; away 20 x 113 / 113 + 71.5 - 72 = 19.5: 20.
  EXPECT_EQ(At(term.snaps[1], 4, 30, 19), "   HCAP INDEX: 20.0");
  EXPECT_EQ(At(term.snaps[1], 6, 52, 17), "HOME CSE HCAP: 22");
  EXPECT_EQ(At(term.snaps[1], 7, 52, 17), "AWAY CSE HCAP: 20");
  EXPECT_EQ(At(term.snaps[1], 8, 3, 38), "Handicaps are based on  1  lowest scor");
  const auto lines = PrintedLines(printer.output);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1].substr(40), "   HCAP INDEX:   NH");
  EXPECT_EQ(lines[3].substr(51), "HOME CSE HCAP: NH");
}

TEST_F(CurrentRuleTest, PlayingHandicapsWhereTheLeagueChoseThem) {
  WriteFile(folder + "/League.toml", "[handicap]\nrule = \"current\"\nallowance = 95\nshow = \"playing\"\n");
  const auto lines = Roster();
  ASSERT_EQ(lines.size(), 11u);
  // 22.309 x 95 % = 21.19: 21, under a head that says so.
  EXPECT_EQ(lines[8].substr(57, 4), " 21 ");
  EXPECT_EQ(lines[5].substr(57, 4), "PLAY");
  EXPECT_EQ(lines[6].substr(57, 4), "HCAP");
  EXPECT_EQ(lines[5].substr(69), "HCAP");
  EXPECT_EQ(lines[6].substr(69), "INDEX");
}

// A plus index, stored below zero, shows with its plus sign on the record
// screen, the record print, the roster and the card; a playing handicap in
// a course handicap's place is labelled as one.
TEST_F(CurrentRuleTest, APlusIndexAndAPlayingHandicapAreShownAsTheRulesNameThem) {
  WriteFile(folder + "/League.toml", "[handicap]\nrule = \"current\"\nshow = \"playing\"\n");
  League({MakeGolfer("ABLE", "Able", "Al", 'W', -6.6f,
                     {{0, 64, 70.0f, 113.0f}, {0, 64, 70.0f, 113.0f}, {0, 64, 70.0f, 113.0f}})});
  term.Type("2");
  Line("ABLE").Snap().Type("P");
  Line("A").Elapse().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_EQ(At(term.snaps[0], 4, 30, 19), "   HCAP INDEX: +6.6") << Dump(term.snaps[0]);
  EXPECT_EQ(At(term.snaps[0], 6, 52, 15), "HOME PLAY HCP: ") << Dump(term.snaps[0]);
  EXPECT_EQ(At(term.snaps[0], 7, 52, 15), "AWAY PLAY HCP: ") << Dump(term.snaps[0]);
  const auto lines = PrintedLines(printer.output);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1].substr(40), "   HCAP INDEX: +6.6");
  EXPECT_EQ(lines[3].substr(51, 15), "HOME PLAY HCP: ");
}

TEST_F(CurrentRuleTest, ABadSettingEndsTheProgramBeforeItShowsAnything) {
  WriteFile(folder + "/League.toml", "[handicap]\nrule = \"current\"\nallowance = 120\n");
  try {
    program.Run();
    FAIL() << "the program ran";
  } catch (const SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("League.toml line 3, handicap.allowance: is a percentage"), std::string::npos);
  }
  EXPECT_EQ(printer.reports, 0);
}

}  // namespace
}  // namespace fairlog::test
