// The skins of the group of four worked by hand, as Scorrnd1's results show
// and print them, as fairlog export round and standings carry them, and
// fairlog check on the holes of every round.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"
#include "holes_fixture.h"
#include "records/league_files.h"
#include "round/round_fixture.h"
#include "round/round_program.h"
#include "round_data/round_holes.h"
#include "support/screen_text.h"
#include "support/scripted_services.h"

namespace fairlog::test {
namespace {

// Both games are played, ties carry over and a skin is worth 2.5, so BAKER's 4 gross skins must
// print as 10.00 and DAVIS's 5 net skins as 12.50.
const char* const kSkins = "[skins]\nkind = \"both\"\ncarry = true\nvalue = 2.5\n";

// The group of four of the skins' worked case: front nine of the white tees,
// playing off 0, 2, 5 and 9.
Round GroupOfFour() {
  std::vector<GolferRecord> league;
  for (const char* key : {"ADAMS", "BAKER", "CLARK", "DAVIS"}) league.push_back(MakeGolfer(key, key, "A", 'W'));
  Round r = RoundOf(league);
  r.course.holes = QuarryOakHoles();
  r.course.played = RoundHoles::Front;
  r.byHoles = true;
  const int handicaps[] = {0, 2, 5, 9};
  // The rows stand in the order of the league's keys, ADAMS to DAVIS, because the loop below pairs
  // card k with player k. BAKER's blank 7th and CLARK's picked-up 3rd are there on purpose:
  // neither counts for a skin, and the export writes them differently.
  const std::vector<std::vector<int>> cards = {{4, 5, 3, 6, 4, 5, 4, 5, 5},
                                               {4, 4, 3, 5, 5, 5, kNoHoleScore, 6, 4},
                                               {5, 5, kPickedUp, 6, 5, 5, 4, 6, 4},
                                               {5, 6, 4, 6, 5, 5, 3, 7, 4}};
  for (std::size_t k = 0; k < 4; ++k) {
    r.players[k].hasIndex = true;
    r.players[k].playingHandicap = handicaps[k];
    r.players[k].holeScores = cards[k];
    // The card is settled last, when the handicap and the hole scores it is worked out from are
    // both in the player.
    SettleCard(r, r.players[k], HandicapRule{});
  }
  return r;
}

// The records behind the players of GroupOfFour: same keys, division and tees, so that the round's
// players are found in the league.
std::vector<GolferRecord> GroupLeague() {
  std::vector<GolferRecord> league;
  for (const char* key : {"ADAMS", "BAKER", "CLARK", "DAVIS"}) league.push_back(MakeGolfer(key, key, "A", 'W'));
  return league;
}

TEST(SkinsInTheResults, TheScreenAndThePrintoutShowTheSkinsWorkedByHand) {
  ScriptedServices s;
  s.clock.now = DateTime{2026, 12, 24, 18, 30, 0};
  WriteLeague(s.folder + "/" + kDataFileName, GroupLeague());
  WriteFile(s.folder + "/" + kHomeCourseFile, kQuarryOakLine);
  WriteFile(s.folder + "/" + kSettingsFile, kSkins);
  WriteRound(s.folder, GroupOfFour());
  // The screen is kept between opening the results with 6 and printing them with p, so the
  // snapshot and the printer's output are two separate views of the same results.
  s.term.Elapse().Type("6").Snap().Type("p").Type(" ").Press(keys::Esc).Press(keys::Esc);
  RoundProgram program(s.con, s.clock, s.printer, s.starter, s.folder, false);
  // Run may still ask for a key when the script is used up, which ends it with ScriptExhausted.
  // That is an expected end here; what was shown and printed by then is checked below.
  try {
    program.Run();
  } catch (const ScriptExhausted&) {
  }
  ASSERT_EQ(s.term.snaps.size(), 1u);
  std::string screen;
  // The rows are joined with line ends so that a text can only be found within one row of the
  // screen.
  for (int row = 6; row <= 18; ++row) screen += Row(s.term.snaps[0], row) + "\n";
  // Nine holes make nine skins: BAKER 4, ADAMS 2 and DAVIS 2 are the 8 won. The 9th is tied at 4
  // by BAKER, CLARK and DAVIS, and with no hole left its skin stays unwon.
  EXPECT_NE(screen.find("GROSS SKINS, CARRIED OVER: 8 won, 1 carried past the last hole"), std::string::npos) << screen;
  EXPECT_NE(screen.find("BAKER           BAKER A                 4   10.00"), std::string::npos) << screen;
  EXPECT_NE(screen.find("ADAMS           ADAMS A                 2    5.00"), std::string::npos) << screen;
  EXPECT_NE(screen.find("DAVIS           DAVIS A                 2    5.00"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("CLARK           CLARK A"), screen.rfind("CLARK           CLARK A"))
      << "CLARK wins no skin: only his result line names him";
  const std::string printed = s.printer.output;
  // The number in brackets is what a hole paid when it was more than one skin: BAKER's 4 on the
  // 2nd also takes the tied 1st. ADAMS's 5th follows a won hole, pays one and has no brackets. The
  // list wraps after four holes, to an indented line.
  EXPECT_NE(printed.find("Holes won: 2 BAKER A (2), 4 BAKER A (2), 5 ADAMS A, 7 DAVIS A (2),\r\n"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("                  8 ADAMS A\r\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("NET SKINS, CARRIED OVER: 9 won"), std::string::npos) << printed;
  // DAVIS has a stroke on each hole. His net 2 on the 7th takes the tied 5th and 6th with it, 3
  // skins, and his net 3 on the 9th takes the tied 8th too, 2 more: 5 at 2.5 is 12.50.
  EXPECT_NE(printed.find("DAVIS           DAVIS A                 5   12.50"), std::string::npos) << printed;
  EXPECT_NE(
      printed.find("Holes won: 2 BAKER A (2), 4 BAKER A (2), 7 DAVIS A (3),\r\n                  9 DAVIS A (2)\r\n"),
      std::string::npos)
      << printed;
}

TEST(SkinsInTheExports, TheRoundsHolesAdjustedGrossAndSkinsAndTheSeasonsSkins) {
  ToolLeague league;
  league.Golfers(GroupLeague());
  league.Write(kSettingsFile, kSkins);
  Round r = GroupOfFour();
  WriteRound(league.folder.Path(), r);
  Round second = GroupOfFour();
  second.number = 2;  // the same cards again, a second round of the day
  WriteRound(league.folder.Path(), second);
  const ToolRun run = league.Run({"export", "round", "2026-12-24"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Only the first line is searched for column names. The nine columns h1 to h9 follow from the
  // round playing nine holes.
  const std::string header = run.out.substr(0, run.out.find("\r\n"));
  EXPECT_NE(header.find(",points,h1,h2,h3,h4,h5,h6,h7,h8,h9,adjusted,gross_skins,gross_skins_worth,net_skins,"
                        "net_skins_worth"),
            std::string::npos)
      << header;
  // The last column, on a nine: whether the nine waits for its pair (none
  // for a card with a blank hole, which is not posted at all).
  EXPECT_NE(header.find(",net_skins_worth,nine"), std::string::npos) << header;
  // BAKER's blank 7th is an empty field and leaves his adjusted gross empty as well, yet the holes
  // he did finish still win him 4 skins in both games.
  EXPECT_NE(run.out.find(",4,4,3,5,5,5,,6,4,,4,10.00,4,10.00,\r\n"), std::string::npos) << "BAKER: " << run.out;
  EXPECT_NE(run.out.find(",5,5,X,6,5,5,4,6,4,"), std::string::npos) << "CLARK's picked-up hole: " << run.out;
  EXPECT_NE(run.out.find(",5,6,4,6,5,5,3,7,4,45,2,5.00,5,12.50,waiting\r\n"), std::string::npos)
      << "DAVIS: " << run.out;
  const ToolRun standings = league.Run({"export", "standings"});
  ASSERT_EQ(standings.status, 0) << standings.err;
  // Two rounds of the same cards: twice the skins.
  const auto line = [&](const std::string& key) {
    // Key and name are the same word in this league, so ",BAKER,BAKER,A," finds his line. A
    // missing golfer gives an empty text, which fails the ends_with checks instead of throwing.
    const auto at = standings.out.find("," + key + "," + key + ",A,");
    return at == std::string::npos ? std::string() : standings.out.substr(at, standings.out.find("\r\n", at) - at);
  };
  EXPECT_TRUE(line("BAKER").ends_with(",8,20.00,8,20.00")) << standings.out;
  // DAVIS wins 2 gross and 5 net skins in each round, so the season has 4 worth 10.00 and 10 worth
  // 25.00.
  EXPECT_TRUE(line("DAVIS").ends_with(",4,10.00,10,25.00")) << standings.out;
  EXPECT_TRUE(line("CLARK").ends_with(",0,0.00,0,0.00")) << standings.out;
  const ToolRun json = league.Run({"export", "round", "2026-12-24", "--format", "json"});
  EXPECT_NE(json.out.find("\"hole_scores\""), std::string::npos) << "the round file itself carries every hole";
}

TEST(SkinsInTheExports, CheckNamesAHoleScoreOutsideTheRuleAndACardOfTheWrongLength) {
  ToolLeague league;
  league.Golfers(GroupLeague());
  Round r = GroupOfFour();
  // Each of three players gets a different fault, so each message can be tied to its cause. Index
  // 4 is the 5th hole, the number the message must give. The faults go in after GroupOfFour has
  // settled the cards.
  r.players[0].holeScores[4] = 25;
  r.players[1].holeScores.push_back(4);
  r.players[2].tee = 'X';
  WriteRound(league.folder.Path(), r);
  const ToolRun check = league.Run({"check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("Rounds/2026-12-24.json, ADAMS: hole 5 has 25: A hole's score is 1 to 20, or X"),
            std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("Rounds/2026-12-24.json, BAKER: the card has 10 holes; the round plays 9"),
            std::string::npos)
      << check.out;
  EXPECT_NE(check.out.find("Rounds/2026-12-24.json, CLARK: the round keeps no holes for his tees (X)"),
            std::string::npos)
      << check.out;
  // DAVIS's card is sound: his nine is only said to wait for its pair, as a
  // note and not a problem.
  EXPECT_NE(check.out.find("Note: Rounds/2026-12-24.json, DAVIS: his nine of 45 is waiting for its pair\n"),
            std::string::npos)
      << check.out;
  // The messages about a card's length or tees go on with "the", those about a score with "hole";
  // the note on his waiting nine goes on with "his", so it does not trip these two checks.
  EXPECT_EQ(check.out.find(", DAVIS: the"), std::string::npos) << check.out;
  EXPECT_EQ(check.out.find(", DAVIS: hole"), std::string::npos) << check.out;
}

}  // namespace
}  // namespace fairlog::test
