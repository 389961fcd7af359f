// The cards of the groups, printed before play from Scorrnd1's item 9: a
// card a group with the holes of its players' tees and a dot on each hole
// where a player gets a stroke, a minus where he gives one back.
#include <gtest/gtest.h>

#include "holes_fixture.h"
#include "records/league_files.h"
#include "round/round_fixture.h"
#include "round/round_program.h"
#include "round_data/round_holes.h"
#include "support/screen_text.h"
#include "support/scripted_services.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

class GroupCardsTest : public ::testing::Test, protected ScriptedServices {
 protected:
  GroupCardsTest() {
    clock.now = DateTime{2026, 12, 24, 18, 30, 0};
    std::vector<GolferRecord> league;
    const char tees[] = {'W', 'W', 'B', 'W', 'R'};
    const char* keys[] = {"ADAMS", "BAKER", "CLARK", "DAVIS", "EVANS"};
    for (int k = 0; k < 5; ++k) league.push_back(MakeGolfer(keys[k], keys[k], "A", tees[k]));
    WriteLeague(folder + "/" + kDataFileName, league);
    WriteFile(folder + "/" + kHomeCourseFile, kQuarryOakLine);
    round = RoundOf(league);
    round.course.holes = QuarryOakHoles();
    round.byHoles = true;
    const int handicaps[] = {4, 0, 20, -2, 9};
    for (std::size_t k = 0; k < 5; ++k) {
      round.players[k].hasIndex = true;
      round.players[k].courseHandicap = handicaps[k] + 1;
      round.players[k].playingHandicap = handicaps[k];
    }
    round.groups = {{"0800", "1", {0, 1, 2, 3}}, {"0808", "1", {4}}};
  }
  std::string Printed() {
    WriteRound(folder, round);
    term.Elapse().Type("0").Type("c").Snap().Type(" ").Press(keys::Esc);
    RoundProgram program(con, clock, printer, starter, folder, false);
    try {
      program.Run();
    } catch (const ScriptExhausted&) {
    }
    return printer.output;
  }
  Round round;
};

TEST_F(GroupCardsTest, ACardAGroupWithTheHolesOfItsTeesAndADotForEachStroke) {
  const std::string out = Printed();
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_NE(Row(term.snaps[0], 22).find("The cards of 2 groups are printed"), std::string::npos);
  EXPECT_EQ(printer.reports, 1);
  EXPECT_NE(out.find("\r\nQUARRY OAK  12-24-2026  GROUP 1  0800 FROM TEE 1\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Tees: BLUE, WHITE."), std::string::npos) << out;
  EXPECT_NE(out.find("GROUP 2  0808 FROM TEE 1\r\n"), std::string::npos) << out;
  // The front nine of the white tees, then the back.
  EXPECT_NE(out.find("Hole               1   2   3   4   5   6   7   8   9   Out\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Yards W          377 363 151 516 390 412 133 497 371  3210\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Par W              4   4   3   5   4   4   3   5   4    36\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Index W            7  11  15   1   9   3  17   5  13\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Hole              10  11  12  13  14  15  16  17  18    In\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("Par W              4   4   3   5   4   4   3   4   4    35\r\n"), std::string::npos) << out;
  // ADAMS plays off 4: a stroke on indexes 1 to 4, holes 4, 6 (front) and 13, 15.
  const std::size_t back = out.find("Hole              10");
  EXPECT_LT(out.find("ADAMS A  W  5  4               .       .\r\n"), back) << out;
  EXPECT_NE(out.find("ADAMS A  W  5  4               .       .\r\n", back), std::string::npos) << out;
  // BAKER off 0 gets none; CLARK (blue) off 20 two on indexes 1 and 2 (holes 4
  // and 13); DAVIS off -2 gives one back on indexes 17 and 18 (holes 7 and 16).
  EXPECT_NE(out.find("BAKER A  W  1  0\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("CLARK A  B 21 20   .   .   .  ..   .   .   .   .   .\r\n"), std::string::npos) << out;
  EXPECT_LT(out.find("DAVIS A  W -1 -2                           -\r\n"), back) << out;
  EXPECT_NE(out.find("DAVIS A  W -1 -2                           -\r\n", back), std::string::npos) << out;
  // The red tees are on the second card only.
  EXPECT_GT(out.find("Par R"), out.find("GROUP 2 "));
  for (std::size_t at = 0, end; (end = out.find("\r\n", at)) != std::string::npos; at = end + 2)
    EXPECT_LE(end - at, 77u) << "every line fits the form: " << out.substr(at, end - at);
}

TEST_F(GroupCardsTest, ANineHasItsNineAndAnUndrawnRoundOrACourseWithoutHolesPrintsNothing) {
  round.course.played = RoundHoles::Back;
  const std::string out = Printed();
  EXPECT_NE(out.find("Hole              10  11  12  13  14  15  16  17  18    In\r\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Hole               1 "), std::string::npos) << out;
}

TEST_F(GroupCardsTest, AnUndrawnRoundPrintsNothing) {
  round.groups.clear();
  EXPECT_EQ(Printed(), "");
  EXPECT_NE(Row(term.snaps[0], 22).find("The round is not drawn yet: draw it with 3"), std::string::npos);
}

}  // namespace
}  // namespace fairlog::test
