// Scorrnd1's score sheet by holes on the in-memory console: the holes of a
// round chosen when it is opened, a card of nine holes in at most twelve
// keys, the typed holes kept by Esc, and S posting the adjusted gross of
// every complete card while one with blank holes is kept and said.
#include <gtest/gtest.h>

#include "holes_fixture.h"
#include "records/league_files.h"
#include "round/round_fixture.h"
#include "round/round_program.h"
#include "round_data/round_holes.h"
#include "round_data/round_posting.h"
#include "support/golden_screen.h"
#include "support/league_files.h"
#include "support/screen_text.h"
#include "support/scripted_services.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

class HoleSheetTest : public ::testing::Test, protected ScriptedServices {
 protected:
  HoleSheetTest() {
    clock.now = DateTime{2026, 12, 24, 18, 30, 0};
    WriteLeague(folder + "/" + kDataFileName, golfers);
    WriteFile(folder + "/" + kHomeCourseFile, kQuarryOakLine);
    WriteCourseHoles(folder, true, QuarryOakHoles(), "Quarry Oak");
  }
  // A round of the four golfers by holes, drawn, written.
  Round Drawn(RoundHoles played) {
    Round r = RoundOf(golfers);
    r.course.holes = QuarryOakHoles();
    r.course.played = played;
    r.byHoles = true;
    for (std::size_t i = 0; i < golfers.size(); ++i) RefreshPlayer(r.players[i], golfers[i], r.course, HandicapRule{});
    PlaceGroups(r, DrawGroups(r));
    WriteRound(folder, r);
    return r;
  }
  void Run() {
    RoundProgram program(con, clock, printer, starter, folder, false);
    try {
      program.Run();
    } catch (const ScriptExhausted&) {
    }
  }
  std::vector<GolferRecord> golfers = RoundLeague(4);
};

struct HolesChoice {
  const char* holes;
  const char* sheet;  // asked on 18 holes only
  RoundHoles played;
  bool byHoles;
};

void PrintTo(const HolesChoice& c, std::ostream* os) {
  *os << "holes " << c.holes << ", sheet " << (c.sheet != nullptr ? c.sheet : "by holes");
}

class NewRoundHoles : public HoleSheetTest, public ::testing::WithParamInterface<HolesChoice> {};

TEST_P(NewRoundHoles, ANewRoundOnACourseWithHolesAsksWhichHolesAndWhichSheet) {
  const HolesChoice& c = GetParam();
  term.Elapse().Type("1").Type("12246").Press(keys::Enter).Type("h").Press(keys::Enter).Type("1");
  term.Press(keys::Enter).Type("0800").Press(keys::Enter).Type("4").Press(keys::Enter).Type(c.holes);
  term.Press(keys::Enter);
  if (c.sheet != nullptr) term.Type(c.sheet).Press(keys::Enter);
  term.Snap().Type(" ").Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_NE(Row(term.snaps[0], 22).find("The round 12-24-2026 is open"), std::string::npos) << Row(term.snaps[0], 22);
  EXPECT_NE(Row(term.snaps[0], 10).find("Holes: 1 all 18, 2 the front nine, 3 the back nine? "), std::string::npos)
      << "the refused 4 is asked again";
  const Round r = ReadRound(folder, "2026-12-24");
  EXPECT_EQ(r.course.played, c.played);
  EXPECT_EQ(r.byHoles, c.byHoles);
  EXPECT_EQ(r.course.holes, QuarryOakHoles());
}

INSTANTIATE_TEST_SUITE_P(Choices, NewRoundHoles,
                         ::testing::Values(HolesChoice{"1", "1", RoundHoles::Eighteen, false},
                                           HolesChoice{"1", "2", RoundHoles::Eighteen, true},
                                           HolesChoice{"2", nullptr, RoundHoles::Front, true},
                                           HolesChoice{"3", nullptr, RoundHoles::Back, true}));

TEST_F(HoleSheetTest, ACardOfNineHolesInAtMostTwelveKeysKeptByEsc) {
  Drawn(RoundHoles::Front);
  term.Elapse().Type("5");
  // 4 5 3 10 12 X 6 4 5: ten keys for the nine holes.
  const std::string keys = "4530+2X645";
  ASSERT_LE(keys.size(), 12u);
  term.Type(keys).Snap().Press(keys::Up).Snap().Press(keys::Esc).Snap();
  Run();
  ASSERT_EQ(term.snaps.size(), 3u);
  EXPECT_EQ(term.bells, 0);
  const Round r = ReadRound(folder, "2026-12-24");
  const RoundPlayer& first = r.players[static_cast<std::size_t>(r.InGroupOrder()[0])];
  EXPECT_EQ(first.holeScores, (std::vector<int>{4, 5, 3, 10, 12, kPickedUp, 6, 4, 5}));
  EXPECT_EQ(term.snaps[0].cursorRow, 6) << "the cursor moved on to the next player by itself";
  EXPECT_NE(Row(term.snaps[0], 5).find("  4  5  3 10 12  X  6  4  5"), std::string::npos) << Row(term.snaps[0], 5);
  EXPECT_NE(Row(term.snaps[0], 23).find("9 holes are blank: the card is kept for the games"), std::string::npos)
      << "the next player's card: " << Row(term.snaps[0], 23);
  EXPECT_NE(Row(term.snaps[1], 23).find("Waiting for its pair: posted with his next nine"), std::string::npos)
      << Row(term.snaps[1], 23);
  EXPECT_NE(Row(term.snaps[2], 2).find("R O U N D"), std::string::npos);
}

TEST_F(HoleSheetTest, SPostsTheAdjustedGrossOfEveryCompleteCardAndSaysWhyOneIsKept) {
  const Round drawn = Drawn(RoundHoles::Eighteen);
  term.Elapse().Type("5");
  const std::vector<int> order = drawn.InGroupOrder();
  for (std::size_t k = 0; k < order.size(); ++k) {
    const RoundPlayer& p = drawn.players[static_cast<std::size_t>(order[k])];
    const auto holes = HolesPlayed(drawn, p.tee);
    std::string keys;
    for (int h = 0; h < 18; ++h) keys += std::to_string(holes->par[static_cast<std::size_t>(h)]);
    keys[2] = 'X';                         // the third hole picked up
    if (k == 1) keys.replace(4, 1, "+3");  // a 13 on the fifth
    if (k == 3) {
      keys.pop_back();  // the last card's 18th left blank
      term.Type(keys).Snap();
    } else {
      term.Type(keys);
    }
  }
  term.Type("s").Snap().Type(" ").Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 3u);
  EXPECT_EQ(term.bells, 0);
  ExpectScreen(term.snaps[0], "screens/hole_sheet_typed");
  const std::string box = Row(term.snaps[1], 21) + " " + Row(term.snaps[1], 22);
  EXPECT_NE(box.find("3 scores posted (backup"), std::string::npos) << box;
  EXPECT_NE(box.find("1 card is kept for the games, not"), std::string::npos) << box;
  EXPECT_NE(box.find("posted (holes left blank)"), std::string::npos) << box;
  const Round r = ReadRound(folder, "2026-12-24");
  const std::vector<GolferRecord> after = ReadLeagueRecords(folder);
  for (std::size_t k = 0; k < order.size(); ++k) {
    const RoundPlayer& p = r.players[static_cast<std::size_t>(order[k])];
    const GolferRecord& g = after[static_cast<std::size_t>(FindGolfer(after, p.key))];
    if (k == 3) {
      EXPECT_FALSE(p.posted);
      EXPECT_EQ(p.holeScores.size(), 18u);
      EXPECT_EQ(p.holeScores[17], kNoHoleScore);
      continue;
    }
    ASSERT_TRUE(p.posted) << p.key;
    const std::vector<int> most = PlayerHoleMaxima(r, p, HandicapRule{});
    const int par = r.course.holes.Tee(p.tee)->ParOf(1, 18);
    const int third = r.course.holes.Tee(p.tee)->par[2], fifth = r.course.holes.Tee(p.tee)->par[4];
    const int gross = par - third + most[2] + (k == 1 ? 13 - fifth : 0);
    const int adjusted = par - third + most[2] + (k == 1 ? most[4] - fifth : 0);
    EXPECT_EQ(p.gross, gross) << p.key;
    EXPECT_EQ(p.adjusted, adjusted) << p.key;
    EXPECT_EQ(g.Entry(1).score, adjusted) << p.key << ": the record takes the adjusted gross";
    EXPECT_EQ(g.Entry(1).date, 12246);
  }
}

}  // namespace
}  // namespace fairlog::test
