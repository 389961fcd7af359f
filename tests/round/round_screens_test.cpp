// Scorrnd1's screens on the in-memory console: the menu and the way back to
// Scorbox1, the players, the draw and a swap, the score sheet's checks as
// typed, a stopped save settled at start-up, and the printed tee sheet.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "handicap/golfer_values.h"
#include "handicap/score_entry.h"
#include "records/league_files.h"
#include "records/record_journal.h"
#include "round/round_program.h"
#include "round_data/round_posting.h"
#include "round_fixture.h"
#include "support/golden_screen.h"
#include "support/screen_text.h"
#include "support/scripted_services.h"
#include "support/tmux_harness.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

// The same ten values as QuarryOak() in round_fixture.h, so a round built by the fixture and one
// opened by the program from the home course file agree on ratings, slopes and pars.
const char* const kHome = "\"Quarry Oak\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n";

// A test first prepares the files in the folder, then queues keys and snapshots on term, and then
// calls Run, which plays the whole queue through a real RoundProgram. The checks come last and
// read the snapshots, the files written, and what the recording printer and starter took down.
// Keys queued after Run would not be seen by it.
class RoundScreensTest : public ::testing::Test, protected ScriptedServices {
 protected:
  // The clock stands still on the day of the fixture's round, 12246, so that values taken from the
  // time can be checked literally, such as the backup name 2026-12-24_183000.
  RoundScreensTest() { clock.now = DateTime{2026, 12, 24, 18, 30, 0}; }
  // The league is kept in golfers as well as written, so that a test can compare the file
  // afterwards with what it held before.
  void League(int n) {
    golfers = RoundLeague(n);
    WriteLeague(folder + "/" + kDataFileName, golfers);
    WriteFile(folder + "/" + kHomeCourseFile, kHome);
  }
  // A round of every golfer, drawn by index, written.
  Round Drawn() {
    // The groups hold positions in r.players, counted from 0, and not keys. The round returned is
    // a copy of what is on disk: a test that sets scores or a state in it has to call WriteRound
    // again before Run.
    Round r = RoundOf(golfers, ScheduleKind::FirstTee, DrawMethod::ByIndex);
    PlaceGroups(r, DrawGroups(r));
    WriteRound(folder, r);
    return r;
  }
  void Run(bool fromMenu = false) {
    // A new program is made for the run and learns about the league and its rounds from the folder
    // alone, as after a real start.
    RoundProgram program(con, clock, printer, starter, folder, fromMenu);
    try {
      program.Run();
    } catch (const ScriptExhausted&) {
      // The script ran out while the program still wanted a key. That is expected after a
      // hand-over, since the starter just records it and the program goes on. Where the program
      // should have ended by itself, ran_past_ must stay false.
      ran_past_ = true;
    }
  }
  std::vector<GolferRecord> golfers;
  bool ran_past_ = false;
};

TEST_F(RoundScreensTest, TheMenuAndEscEndingItFromTheShell) {
  League(3);
  term.Elapse().Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  ExpectScreen(term.snaps[0], "screens/round_menu");
  EXPECT_EQ(starter.started, "");
  // Esc was the last key of the script, so a program that had asked for anything more would have
  // set ran_past_.
  EXPECT_FALSE(ran_past_);
}

TEST_F(RoundScreensTest, StartedFromScorbox1EscHandsBack) {
  League(3);
  term.Elapse().Snap().Press(keys::Esc).Type(" ");
  // With true the program behaves as one started from Scorbox1: item 8 of the menu offers the way
  // back, and Esc asks the starter for Scorbox1 where a start from the shell simply ends.
  Run(true);
  EXPECT_NE(Row(term.snaps[0], 16).find("8 - <G>o back to Main Program Module.(Scorbox1)"), std::string::npos);
  EXPECT_EQ(starter.started, "Scorbox1;");
}

// Its own help, in the suite's style: three pages, each going on at any key
// (Esc too), then the menu again; page one lists the menu as it stands.
TEST(RoundHelp, FromTheMenuIsThreePagesThatAnyKeyTurns) {
  // The cases cover the digit and both cases of the letter. The last one also starts from
  // Scorbox1, which changes item 8 and so the page that lists the menu.
  struct Case {
    const char* key;
    bool fromMenu;
    const char* item8;
  } const cases[] = {
      {"9", false, "8 - <E>xit Program."},
      {"h", false, "8 - <E>xit Program."},
      {"H", true, "8 - <G>o back to Main Program Module.(Scorbox1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Services of their own for each case: with shared ones the snapshots and the recorded starts
    // of one case would add to those of the next.
    ScriptedServices s;
    s.clock.now = DateTime{2026, 12, 24, 18, 30, 0};
    WriteLeague(s.folder + "/" + kDataFileName, RoundLeague(3));
    WriteFile(s.folder + "/" + kHomeCourseFile, kHome);
    // The first snapshot is page one; Esc, x and Enter then turn one page each, which gives pages
    // two and three and the menu. The Esc queued after them is the one that leaves the menu.
    s.term.Elapse().Type(c.key).Snap().Press(keys::Esc).Snap().Type("x").Snap().Press(keys::Enter).Snap();
    s.term.Press(keys::Esc);
    RoundProgram program(s.con, s.clock, s.printer, s.starter, s.folder, c.fromMenu);
    try {
      program.Run();
    } catch (const ScriptExhausted&) {
      // a hand-over that the recording starter does not carry out
      EXPECT_TRUE(c.fromMenu);
    }
    ASSERT_EQ(s.term.snaps.size(), 4u);
    // The golden screen of page one holds the wording "Exit Program", so the run from Scorbox1
    // cannot be compared with it and is checked by row 11 below.
    if (!c.fromMenu) {
      ExpectScreen(s.term.snaps[0], "screens/round_help_1");
      ExpectScreen(s.term.snaps[1], "screens/round_help_2");
      ExpectScreen(s.term.snaps[2], "screens/round_help_3");
    }
    // The frame and a blank take two columns on either side, so an item padded to 76 fills the 80
    // columns of the row.
    EXPECT_EQ(Row(s.term.snaps[0], 11), "║ " + PadTo(c.item8, 76) + " ║");
    EXPECT_NE(Row(s.term.snaps[3], 5).find("Enter a Selection (1 - 9)"), std::string::npos) << Row(s.term.snaps[3], 5);
    EXPECT_EQ(s.starter.started, c.fromMenu ? "Scorbox1;" : "");
  }
}

TEST_F(RoundScreensTest, ANewRoundChecksItsDateAndTime) {
  League(3);
  term.Elapse().Type("1");
  // Read as MMDDY with the leading zero dropped, 2305 is month 02, day 30, year digit 5. It has to
  // be refused, so that the 12246 typed next still answers the question about the date.
  term.Type("2305").Press(keys::Enter);  // 30 February is no day
  term.Type("12246").Press(keys::Enter).Type("a").Press(keys::Enter).Type("3").Press(keys::Enter);
  // The time is refused with a colon and taken as four digits. The blank then closes the box that
  // says the round is open, and Esc ends the program from the menu.
  term.Type("8:00").Press(keys::Enter).Type("0800").Press(keys::Enter).Snap().Type(" ").Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_NE(Row(term.snaps[0], 22).find("The round 12-24-2026 is open"), std::string::npos) << Row(term.snaps[0], 22);
  const Round r = ReadRound(folder, "2026-12-24");
  EXPECT_FALSE(r.course.home);
  EXPECT_EQ(r.course.name, "Away course") << "no away course file: the round names it so";
  EXPECT_EQ(r.start, ScheduleKind::Shotgun);
  EXPECT_EQ(r.firstTime, "0800");
  // The date typed has just the last digit of the year. With the clock in 2026 the 6 must be
  // stored as 2026.
  EXPECT_EQ(r.year, 2026);
}

// BAKER carries * in place of a tee, the mark for deletion. He is not offered, so the count on the
// screen is "of 3" although the file holds four records.
TEST_F(RoundScreensTest, PlayersAreMarkedFoundByLetterAndTheMarkedForDeletionLeftOut) {
  League(0);
  golfers = {MakeGolfer("ADAMS", "Adams", "Al", 'W'), MakeGolfer("BAKER", "Baker", "Bo", '*'),
             MakeGolfer("COLE", "Cole", "Cy", 'R'), MakeGolfer("CROSS", "Cross", "Di", 'B')};
  WriteLeague(folder + "/" + kDataFileName, golfers);
  // The round starts without players, so the marks seen later come from the keys of this test.
  Round r = RoundOf({});
  WriteRound(folder, r);
  // The first blank marks ADAMS, c goes to COLE, the first key with that letter, and Down to
  // CROSS, which the second blank marks. One Esc leaves the players screen and the next one the
  // menu.
  term.Elapse().Type("2").Type(" ").Type("c").Press(keys::Down).Type(" ").Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_NE(Row(term.snaps[0], 19).find("Players marked: 2 of 3 golfers"), std::string::npos) << Row(term.snaps[0], 19);
  EXPECT_NE(Row(term.snaps[0], 6).find("[X] ADAMS"), std::string::npos);
  EXPECT_NE(Row(term.snaps[0], 7).find("[ ] COLE"), std::string::npos);
  EXPECT_NE(Row(term.snaps[0], 8).find("[X] CROSS"), std::string::npos);
  const Round back = ReadRound(folder, "2026-12-24");
  ASSERT_EQ(back.players.size(), 2u);
  EXPECT_NE(back.Find("ADAMS"), nullptr);
  EXPECT_NE(back.Find("CROSS"), nullptr);
}

TEST_F(RoundScreensTest, TheDrawShowsTimesAndSwapsTwoPlayersByNumber) {
  League(8);
  Drawn();
  term.Elapse().Type("3").Type("4").Press(keys::Enter).Snap();
  // W asks for two player numbers as the screen shows them, counted from 1. K keeps the draw and
  // the blank closes the message that follows.
  term.Type("w").Type("1").Press(keys::Enter).Type("5").Press(keys::Enter).Snap().Type("k").Type(" ").Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  // The two groups start seven minutes apart. By index the first group holds numbers 1 to 4, so
  // the second row begins with 5.
  EXPECT_NE(Row(term.snaps[0], 5).find(" 0800  1   1 "), std::string::npos) << Row(term.snaps[0], 5);
  EXPECT_NE(Row(term.snaps[0], 6).find(" 0807  1   5 "), std::string::npos) << Row(term.snaps[0], 6);
  const Round r = ReadRound(folder, "2026-12-24");
  ASSERT_EQ(r.groups.size(), 2u);
  // Numbers 1 and 5 on the screen are positions 0 and 4 in the file. They trade places exactly,
  // and the other six stay where they were drawn.
  EXPECT_EQ(r.groups[0].players, (std::vector<int>{4, 1, 2, 3})) << "1 and 5 swapped";
  EXPECT_EQ(r.groups[1].players, (std::vector<int>{0, 5, 6, 7}));
}

TEST_F(RoundScreensTest, TheScoreSheetChecksAsTypedAndAsksBeforeLosingScores) {
  League(4);
  Round r = Drawn();
  term.Elapse().Type("5").Type("12").Press(keys::Enter).Snap();  // 12 is below the rule's 18
  term.Type("88").Press(keys::Enter).Snap();                     // the 12 refused is gone from the field
  // The first Esc brings up the question and n goes back to the sheet. The second Esc asks again,
  // y leaves the sheet, and the last Esc ends the program from the menu.
  term.Press(keys::Esc).Snap().Type("n").Press(keys::Esc).Type("y").Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 3u);
  EXPECT_NE(Row(term.snaps[0], 22).find("12 is refused: A score is a whole number from 18 to 200, such as 85"),
            std::string::npos)
      << Row(term.snaps[0], 22);
  EXPECT_EQ(term.snaps[0].cursorRow, 5) << "the refused score keeps the row";
  EXPECT_FALSE(ran_past_) << "y answered at once, Esc at the menu ended the program";
  EXPECT_NE(Row(term.snaps[1], 5).find(" 88 "), std::string::npos) << Row(term.snaps[1], 5);
  EXPECT_EQ(term.snaps[1].cursorRow, 6) << "Enter moves down";
  EXPECT_NE(Row(term.snaps[2], 22).find("Leave without posting the scores typed (Y/N)?"), std::string::npos);
  // The 88 was accepted on the sheet but never posted. Neither the round file nor the league may
  // know of it, and the league is compared byte for byte.
  EXPECT_EQ(ReadRound(folder, "2026-12-24").players[0].gross, std::nullopt) << "nothing saved";
  EXPECT_EQ(ReadFile(folder + "/" + kDataFileName), EncodeLeague(golfers));
}

TEST_F(RoundScreensTest, SPostsTheSheetAndAPostedPlayerIsNotTypedOver) {
  League(4);
  Drawn();
  term.Elapse().Type("5");
  for (const char* s : {"81", "82", "83", "84"}) term.Type(s).Press(keys::Enter);
  // The blank closes the box about the posting. Up then goes to a row already posted, where the 9
  // must ring and change nothing. The first Esc leaves the sheet and the second the menu.
  term.Type("s").Snap().Type(" ").Press(keys::Up).Type("9").Press(keys::Esc).Press(keys::Esc);
  Run();
  EXPECT_NE(Row(term.snaps[0], 22).find("4 scores posted (backup 2026-12-24_183000)"), std::string::npos)
      << Row(term.snaps[0], 22);
  EXPECT_GE(term.bells, 1);
  const Round r = ReadRound(folder, "2026-12-24");
  EXPECT_TRUE(r.WhollyPosted());
  EXPECT_EQ(r.state, RoundState::Posted);
  // A posting puts the new score in slot 1 of the record, so the round's date stands there for all
  // four golfers.
  for (const GolferRecord& g : ReadLeagueRecords(folder)) EXPECT_EQ(g.Entry(1).date, 12246);
}

TEST_F(RoundScreensTest, AStoppedSaveIsSettledAtStartUp) {
  League(2);
  Round r = Drawn();
  r.players[0].gross = 85;
  // This is what a save leaves when it stops after marking the round but before the league is
  // replaced: the state says Posting while the records do not hold the score. Settling compares
  // the two and goes back to Open.
  r.state = RoundState::Posting;
  WriteRound(folder, r);
  // The snapshot comes before any key, since the message about the settled save stands ahead of
  // the menu. The blank closes it.
  term.Snap().Type(" ").Elapse().Press(keys::Esc);
  Run();
  EXPECT_NE(Row(term.snaps[0], 22).find("The stopped save of the round 2026-12-24 was settled"), std::string::npos)
      << Row(term.snaps[0], 22);
  const Round back = ReadRound(folder, "2026-12-24");
  EXPECT_EQ(back.state, RoundState::Open);
  EXPECT_FALSE(back.players[0].posted) << "LeagData.Ran was not replaced: not posted";
  EXPECT_EQ(back.players[0].gross, 85) << "the score typed stays, to be saved again";
}

TEST_F(RoundScreensTest, TheTeeSheetIsTheScheduleLayoutWithLastNameAndInitial) {
  League(6);
  Drawn();
  // The first field is the league's title, which the sheet must print as its heading.
  WriteFile(folder + "/" + kConfigFileName, "\"FRIDAY MEN'S HANDICAP\",4,8,60,1\r\n");
  term.Elapse().Type("4").Type(" ").Press(keys::Esc);
  Run();
  ASSERT_EQ(printer.reports, 1);
  const std::string& out = printer.output;
  EXPECT_TRUE(out.starts_with("\r\n\r\n\r\n\r\n\r\n=====")) << out;
  EXPECT_NE(out.find("        FRIDAY MEN'S HANDICAP\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find(" STARTING TIMES FOR TOURNAMENT ON 12-24-2026\r\n AT THE Quarry Oak\r\n"), std::string::npos);
  const Round r = ReadRound(folder, "2026-12-24");
  // The group holds positions in r.players, so the lambda looks up twice: the place in the group
  // gives a position, and the position gives the player.
  const auto& g = r.groups[0].players;
  auto name = [&](int i) { return ShortName(r.players[static_cast<std::size_t>(g[static_cast<std::size_t>(i)])]); };
  // The name columns are not equally wide: 13, 15 and 16 characters for the first three. Six
  // players make a first group of three, so the fourth column is blank.
  const std::string line = " 0800 | 1  | " + PadTo(name(0), 13) + "| " + PadTo(name(1), 15) + "| " +
                           PadTo(name(2), 16) + "|               |\r\n";
  EXPECT_NE(out.find(line), std::string::npos) << out;
  EXPECT_NE(out.find("Page One"), std::string::npos);
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

TEST_F(RoundScreensTest, StandingsOfTheSeasonAskedOrOfTheLatestRound) {
  League(2);
  Round r = Drawn();
  r.players[0].gross = 80;
  r.players[1].gross = 90;
  r.players[0].posted = r.players[1].posted = true;
  WriteRound(folder, r);
  // The round goes by its date, so a new date makes a second round beside the first one. 1017 is 1
  // January with year digit 7, and the year is set to match.
  r.date = 1017;
  r.year = 2027;
  WriteRound(folder, r);
  // Enter without a year takes the season of the latest round, here 2027. A year typed chooses its
  // own season, and one without rounds gives a message, which the blank closes.
  term.Elapse().Type("7").Press(keys::Enter).Snap().Press(keys::Esc);
  term.Type("7").Type("2026").Press(keys::Enter).Snap().Press(keys::Esc);
  term.Type("7").Type("2020").Press(keys::Enter).Snap().Type(" ").Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 3u);
  EXPECT_NE(Row(term.snaps[0], 4).find("STANDINGS OF THE SEASON 2027"), std::string::npos) << Row(term.snaps[0], 4);
  EXPECT_NE(Row(term.snaps[1], 4).find("STANDINGS OF THE SEASON 2026"), std::string::npos) << Row(term.snaps[1], 4);
  // PLAYER1 has one round in 2026 and the 10 points of a first place. The round of 2027 must not
  // be added here.
  EXPECT_NE(Row(term.snaps[1], 6).find("PLAYER1 A                1      10"), std::string::npos)
      << Row(term.snaps[1], 6);
  EXPECT_NE(Row(term.snaps[2], 22).find("There are no rounds of 2020"), std::string::npos) << Row(term.snaps[2], 22);
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

// Twelve golfers whose keys run against their handicaps, the file in a third
// order, chosen in key order as the players screen lists them.
class ReversedDraw : public RoundScreensTest {
 protected:
  void SetUp() override {
    golfers = ReversedLeague(12);
    WriteLeague(folder + "/" + kDataFileName, golfers);
    WriteFile(folder + "/" + kHomeCourseFile, kHome);
    // The round starts empty and is filled by hand, so no flights are set yet and those checked
    // later come from the draw.
    Round r = RoundOf({});
    std::vector<GolferRecord> byKey = golfers;
    std::sort(byKey.begin(), byKey.end(),
              [](const GolferRecord& a, const GolferRecord& b) { return a.keyName < b.keyName; });
    // In key order ADAMS, the highest index, is first and LEWIS, the lowest, is last. A draw that
    // went by position instead of by handicap would put the wrong players in flight A.
    for (const GolferRecord& g : byKey) r.players.push_back(PlayerOfRound(g, r.course, HandicapRule{}));
    WriteRound(folder, r);
  }
  // Draws by the method (1 ABCD ... 4 by index) and keeps the draw.
  Round Draw(const char* method) {
    // The digit after 3 is the drawing method. The snapshot shows the draw before K keeps it, and
    // what is returned is read back from the file, not taken from the screen.
    term.Elapse().Type("3").Type(method).Press(keys::Enter).Snap().Type("k").Type(" ").Press(keys::Esc);
    Run();
    return ReadRound(folder, "2026-12-24");
  }
  // Sets are compared because these tests ask who is in a group or flight, not in which order.
  std::set<std::string> KeysOf(const Round& r, const std::vector<int>& positions) {
    std::set<std::string> keys;
    for (int i : positions) keys.insert(r.players[static_cast<std::size_t>(i)].key);
    return keys;
  }
  // The expected keys are worked out from the golfers' own records, independently of the round. n
  // must not be larger than the number of golfers.
  std::set<std::string> Lowest(int n) {
    const auto byIndex = KeysByIndex(golfers);
    return {byIndex.begin(), byIndex.begin() + n};
  }
};

TEST_F(ReversedDraw, AbcdFlightAHoldsTheThreeLowestIndexes) {
  const Round r = Draw("1");
  std::map<char, std::set<std::string>> flights;
  for (const RoundPlayer& p : r.players) flights[p.flight].insert(p.key);
  ASSERT_EQ(flights.size(), 4u);
  EXPECT_EQ(flights['A'], Lowest(3));
  const auto byIndex = KeysByIndex(golfers);
  // Twelve players in four flights make three each. Flight D is therefore places 10 to 12 by
  // index: BROWN, BAKER and ADAMS, whose five equal scores are 96, 98 and 100.
  EXPECT_EQ(flights['D'], (std::set<std::string>{byIndex.begin() + 9, byIndex.end()}));
  ASSERT_EQ(r.groups.size(), 3u);
  for (const RoundGroup& g : r.groups) {
    std::set<char> inGroup;
    for (int i : g.players) inGroup.insert(r.players[static_cast<std::size_t>(i)].flight);
    EXPECT_EQ(inGroup, (std::set<char>{'A', 'B', 'C', 'D'})) << "one of each flight";
  }
  // The screen shows each player's flight beside his name.
  const std::string row = Row(term.snaps[0], 5) + Row(term.snaps[0], 6) + Row(term.snaps[0], 7);
  // Which group LEWIS gets may vary within the rules of the draw, so the three rows are joined
  // before searching. He has the lowest index and must be shown in flight A.
  EXPECT_NE(row.find("Lewis L A"), std::string::npos) << row;
}

TEST_F(ReversedDraw, ByIndexTheFirstGroupHoldsTheFourLowest) {
  const Round r = Draw("4");
  ASSERT_EQ(r.groups.size(), 3u);
  // The five equal scores of LEWIS, KING, JONES and HARRIS are 78, 80, 82 and 84, the four lowest
  // of the twelve.
  EXPECT_EQ(KeysOf(r, r.groups[0].players), Lowest(4));
  EXPECT_EQ(r.groups[0].time, "0800");
}

// The handicaps are read from the records at every draw: an index changed
// since the players were chosen (an import, a score) is the one drawn by.
TEST_F(ReversedDraw, EachDrawTakesTheHandicapsTheRecordsHoldNow) {
  // ADAMS, the highest index, is now the lowest of all.
  for (GolferRecord& g : golfers)
    if (TrimRight(g.keyName) == "ADAMS") g.handicapIndex = 0.3f;
  // Just the league file is written again. The round file still holds the index ADAMS had when he
  // was chosen, so a draw that trusted the round would leave him last.
  WriteLeague(folder + "/" + kDataFileName, golfers);
  const Round r = Draw("4");
  const RoundPlayer* adams = r.Find("ADAMS");
  ASSERT_NE(adams, nullptr);
  EXPECT_EQ(adams->index, 0.3f);
  EXPECT_EQ(adams->flight, 'A');
  EXPECT_EQ(r.players[0].key, "ADAMS") << "the round holds its players in handicap order";
  // The playing handicap has to follow the new index too. It is worked out here by the rule from
  // 0.3 and the values of his tee, so a number kept from before the change would not match.
  const RoundTee* tee = r.course.Tee(adams->tee);
  ASSERT_NE(tee, nullptr);
  const TeeValues values{tee->rating, tee->slope, tee->par, true};
  EXPECT_EQ(adams->playingHandicap, HandicapRule{}.PlayingHandicap(0.3f, values));
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

// Three players: one flight, and the places' points 10, 8 and 6 on the
// results screen.
TEST_F(RoundScreensTest, AFieldOfThreeIsOneFlightOnTheResults) {
  golfers = ReversedLeague(3);
  WriteLeague(folder + "/" + kDataFileName, golfers);
  WriteFile(folder + "/" + kHomeCourseFile, kHome);
  Round r = RoundOf({});
  for (const GolferRecord& g : golfers) r.players.push_back(PlayerOfRound(g, r.course, HandicapRule{}));
  WriteRound(folder, r);
  // The players were put into the round without flights; method 1 sets them and K keeps them. The
  // scores typed after 5 then go down the rows of the sheet in group order.
  term.Elapse().Type("3").Type("1").Press(keys::Enter).Type("k").Type(" ");
  term.Type("5");
  for (const char* s : {"90", "100", "110"}) term.Type(s).Press(keys::Enter);
  term.Type("s").Type(" ").Press(keys::Esc);
  term.Type("6").Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  const Round back = ReadRound(folder, "2026-12-24");
  for (const RoundPlayer& p : back.players) EXPECT_EQ(p.flight, 'A');
  std::vector<int> points;
  for (int row = 6; row <= 8; ++row) {
    const std::string line = Row(term.snaps[0], row);
    EXPECT_NE(line.find("  A "), std::string::npos) << line;
    // The points are the last number in the row. The right frame and the blanks before it are cut
    // first, so that the text after the last remaining blank is the number, such as "10".
    const std::string inside = TrimRight(line.substr(0, line.rfind("║")));
    points.push_back(std::stoi(inside.substr(inside.find_last_of(' ') + 1)));
  }
  EXPECT_EQ(points, (std::vector<int>{10, 8, 6}));
  // Three players fill rows 6 to 8. A second flight would begin on the row after them.
  EXPECT_EQ(Row(term.snaps[0], 9).find("  B "), std::string::npos) << "no second flight";
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

// A question takes one key: after Esc and N the score typed next goes into
// the row the cursor left, not into the answer; a digit at the question only
// rings.
TEST_F(RoundScreensTest, AQuestionTakesOneKeyAndTheScoreTypedNextStandsInItsRow) {
  League(4);
  Drawn();
  term.Elapse().Type("5").Type("88").Press(keys::Enter);  // row 1; the cursor goes to row 2
  // The 8 is no answer and must ring while the question stays. The n has no Enter after it: if the
  // question waited for one, the 80 typed next would go into the answer.
  term.Press(keys::Esc).Snap().Type("8").Type("n").Snap();
  term.Type("80").Press(keys::Enter).Snap();
  // Esc answers the question raised by the Esc before it, so the sheet is still there in the
  // fourth snapshot. The third Esc raises the question again, y leaves for the menu, and the last
  // Esc ends the program.
  term.Press(keys::Esc).Press(keys::Esc).Snap().Press(keys::Esc).Type("y").Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 5u);
  EXPECT_NE(Row(term.snaps[0], 22).find("Leave without posting the scores typed (Y/N)?"), std::string::npos);
  EXPECT_EQ(term.snaps[0].cursorRow, 22) << "the cursor waits at the question";
  EXPECT_GE(term.bells, 1) << "the 8 at the question rings";
  EXPECT_EQ(Row(term.snaps[1], 22).find("(Y/N)"), std::string::npos) << "answered by N alone";
  EXPECT_EQ(term.snaps[1].cursorRow, 6) << "back on the row it left";
  EXPECT_NE(Row(term.snaps[2], 6).find(" 80 "), std::string::npos) << Row(term.snaps[2], 6);
  EXPECT_NE(Row(term.snaps[2], 5).find(" 88 "), std::string::npos) << Row(term.snaps[2], 5);
  // N80 in the message row would mean that the answer field had gone on taking keys after the N.
  EXPECT_EQ(Row(term.snaps[2], 22).find("N80"), std::string::npos);
  EXPECT_EQ(term.snaps[2].cursorRow, 7);
  // Esc at the question is no as well; Y leaves at once.
  EXPECT_NE(Row(term.snaps[3], 6).find(" 80 "), std::string::npos) << "Esc kept the sheet";
  EXPECT_NE(Dump(term.snaps[4]).find("R O U N D  O F  T H E  W E E K"), std::string::npos);
  EXPECT_FALSE(ran_past_);
}

TEST_F(RoundScreensTest, ARefusedScoreOrDateIsClearedFromItsField) {
  League(4);
  Drawn();
  // One value is below 18 and left with Enter, the other is above 200 and left with Down, so both
  // limits and both ways out of the field are tried on the same row.
  term.Elapse().Type("5").Type("5").Press(keys::Enter).Snap().Type("250").Press(keys::Down).Snap();
  term.Type("90").Snap().Press(keys::Enter).Press(keys::Esc).Type("y");
  // A new round, the round open kept by Esc at the question, then started.
  term.Type("1").Press(keys::Enter).Snap().Press(keys::Esc).Type("1").Press(keys::Enter).Type("y");
  term.Type("2305").Press(keys::Enter).Snap();
  term.Press(keys::Esc).Press(keys::Enter).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 5u);
  EXPECT_NE(Row(term.snaps[0], 22).find("5 is refused: A score is a whole number from 18 to 200, such as 85"),
            std::string::npos)
      << Row(term.snaps[0], 22);
  EXPECT_NE(Row(term.snaps[1], 22).find("250 is refused"), std::string::npos) << Row(term.snaps[1], 22);
  // Had the refused 5 stayed in the field, the 250 typed next would have been added to it and
  // shown as 525. The 590 looked for further down is the same check for the 90.
  EXPECT_EQ(Row(term.snaps[1], 5).find("525"), std::string::npos) << Row(term.snaps[1], 5);
  EXPECT_EQ(term.snaps[1].cursorRow, 5) << "a refused score does not move down";
  EXPECT_NE(Row(term.snaps[2], 5).find(" 90 "), std::string::npos) << Row(term.snaps[2], 5);
  EXPECT_EQ(Row(term.snaps[2], 5).find("590"), std::string::npos) << Row(term.snaps[2], 5);
  // The question comes because the drawn round has not been posted. Esc counts as no here as well,
  // so the script has to choose the new round a second time and answer y.
  EXPECT_NE(Row(term.snaps[3], 4).find("Leave the round of 12-24-2026 open and start a new one (Y/N)?"),
            std::string::npos)
      << Row(term.snaps[3], 4);
  EXPECT_EQ(Row(term.snaps[4], 24), "Redo from start A round's date is MMDDY, a day: 12246 is 24 December 2026");
  // The frame and the blanks before it are cut. The row must then end with the question itself,
  // with no digit of 2305 after it.
  const std::string dateRow = Row(term.snaps[4], 6);
  EXPECT_EQ(TrimRight(dateRow.substr(0, dateRow.rfind("║"))), "║     Date of the round (MMDDY, such as 12246)?")
      << "the refused date is gone from its field";
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

// A golfer deleted after the draw: the sheet shows him as deleted and takes
// no score for him, the box after S names him, the results give him no
// place.
TEST_F(RoundScreensTest, AGolferDeletedAfterTheDrawShowsAsDeletedAndIsNamedAfterS) {
  League(4);
  Round r = Drawn();
  // InGroupOrder gives positions in r.players in the order of the sheet's rows. Its first one is
  // the player shown in row 5, where the cursor starts.
  const int firstRow = r.InGroupOrder()[0];
  const std::string gone = r.players[static_cast<std::size_t>(firstRow)].key;
  r.players[static_cast<std::size_t>(firstRow)].gross = 70;  // typed before he was deleted
  WriteRound(folder, r);
  std::vector<GolferRecord> kept;
  for (const GolferRecord& g : golfers)
    if (TrimRight(g.keyName) != gone) kept.push_back(g);
  // The league is written without him after the round was, so the round still lists a player whose
  // record is gone.
  WriteLeague(folder + "/" + kDataFileName, kept);
  // The 9 is typed on the deleted golfer's row and must ring. Down then passes him, so that the
  // three scores after it belong to the three who are left.
  term.Elapse().Type("5").Snap().Type("9").Press(keys::Down);
  for (const char* s : {"81", "82", "83"}) term.Type(s).Press(keys::Enter);
  term.Type("s").Snap().Type(" ").Press(keys::Esc).Type("6").Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 3u);
  EXPECT_NE(Row(term.snaps[0], 5).find(" deleted"), std::string::npos) << Row(term.snaps[0], 5);
  EXPECT_GE(term.bells, 1) << "no score is typed for him";
  const std::string box = Dump(term.snaps[1]);
  EXPECT_NE(box.find("3 scores posted"), std::string::npos) << box;
  EXPECT_NE(box.find(gone + " is no longer in the"), std::string::npos) << box;
  for (int row = 6; row <= 9; ++row) {
    const std::string line = Row(term.snaps[2], row);
    if (line.find(gone) == std::string::npos) continue;
    // A dash in the place column stands for a player who is not ranked. The rows of the others are
    // passed over.
    EXPECT_NE(line.find("  -   " + gone), std::string::npos) << "no place: " << line;
  }
  const Round back = ReadRound(folder, "2026-12-24");
  EXPECT_TRUE(back.Find(gone)->left);
  EXPECT_FALSE(back.Find(gone)->posted);
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

// A cut round file: the standings' box names it (and says no backup holds
// it), then the standings of the other rounds are shown.
TEST_F(RoundScreensTest, ACutRoundFileIsNamedAndTheOtherRoundsStandingsShown) {
  League(2);
  Round r = Drawn();
  for (RoundPlayer& p : r.players) {
    p.gross = 80;
    p.posted = true;
  }
  WriteRound(folder, r);
  const std::string text = RoundJson(r);
  // Without its last 40 characters the text breaks off before its end and cannot be read as a
  // round. It is written under another date, so the whole round of the 24th stays beside it, and
  // no backup was made in this folder.
  WriteFile(folder + "/Rounds/2026-12-17.json", text.substr(0, text.size() - 40));
  // Named once at the start, and again by the standings.
  term.Snap().Type(" ").Elapse().Type("7").Press(keys::Enter).Snap().Type(" ").Snap().Press(keys::Esc);
  term.Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 3u);
  EXPECT_NE(Dump(term.snaps[0]).find("Rounds/2026-12-17.json cannot be read"), std::string::npos)
      << Dump(term.snaps[0]);
  // The box shown at the start is dropped once it is checked, so that from here snapshot 0 is the
  // box of the standings and snapshot 1 the table.
  term.snaps.erase(term.snaps.begin());
  const std::string box = Dump(term.snaps[0]);
  EXPECT_NE(box.find("Rounds/2026-12-17.json cannot be read"), std::string::npos) << box;
  EXPECT_NE(box.find("no backup holds it whole"), std::string::npos) << box;
  EXPECT_NE(Row(term.snaps[1], 4).find("STANDINGS OF THE SEASON 2026"), std::string::npos) << Dump(term.snaps[1]);
  // One round and 10 points: the whole round counts, and the cut one adds nothing.
  EXPECT_NE(Row(term.snaps[1], 6).find("      1      10"), std::string::npos) << Row(term.snaps[1], 6);
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

// Every round at hand: after a start, the latest round, posted, is the one
// the results show; the list holds the rounds newest first, and the one
// opened from it is the one the results and the sheets are of.
TEST_F(RoundScreensTest, TheLatestPostedRoundAfterAStartAndAnyOtherFromTheList) {
  League(3);
  Round r = Drawn();
  // The scores go by position in r.players, so the 80 belongs to its first player and is the one
  // looked for in the first row of the results.
  const std::vector<int> gross = {80, 90, 100};
  for (std::size_t i = 0; i < r.players.size(); ++i) {
    r.players[i].gross = gross[i];
    r.players[i].posted = true;
  }
  r.state = RoundState::Posted;
  // Each date gives a round file of its own: 10, 17 and 24 December. They are written oldest
  // first, so the list's newest-first order cannot come from the order of writing. The last pass
  // replaces the open round that Drawn wrote.
  for (const int date : {12106, 12176, 12246}) {  // the drawn round of the 24th posted too
    r.date = static_cast<std::int16_t>(date);
    WriteRound(folder, r);
  }
  // No round is chosen before 6 is pressed, so the results have to be those of the latest one.
  term.Elapse().Snap().Type("6").Snap().Press(keys::Esc);
  // The list opens on "A new round", so three times Down reaches the oldest, 12-10-2026. The blank
  // closes the message after opening it, and the snapshot is of the menu.
  term.Type("1").Snap().Press(keys::Down).Press(keys::Down).Press(keys::Down).Press(keys::Enter).Type(" ").Snap();
  term.Type("6").Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 5u);
  EXPECT_NE(Row(term.snaps[0], 4).find("Round of 12-24-2026 at Quarry Oak: 3 players, posted"), std::string::npos)
      << Row(term.snaps[0], 4);
  EXPECT_NE(Row(term.snaps[1], 4).find("RESULTS AT QUARRY OAK, 12-24-2026"), std::string::npos) << Dump(term.snaps[1]);
  EXPECT_NE(Row(term.snaps[1], 6).find("    80"), std::string::npos) << Dump(term.snaps[1]);
  // A new round first, then the rounds newest first.
  EXPECT_NE(Row(term.snaps[2], 6).find("A new round"), std::string::npos) << Dump(term.snaps[2]);
  EXPECT_NE(Row(term.snaps[2], 7).find("12-24-2026"), std::string::npos) << Dump(term.snaps[2]);
  EXPECT_NE(Row(term.snaps[2], 8).find("12-17-2026"), std::string::npos) << Dump(term.snaps[2]);
  EXPECT_NE(Row(term.snaps[2], 9).find("12-10-2026    Quarry Oak"), std::string::npos) << Dump(term.snaps[2]);
  EXPECT_NE(Row(term.snaps[2], 9).find("3 players   posted"), std::string::npos) << Dump(term.snaps[2]);
  EXPECT_NE(Row(term.snaps[3], 4).find("Round of 12-10-2026 at Quarry Oak"), std::string::npos) << Dump(term.snaps[3]);
  EXPECT_NE(Row(term.snaps[4], 4).find("RESULTS AT QUARRY OAK, 12-10-2026"), std::string::npos) << Dump(term.snaps[4]);
}

// A second round on a day is asked for first, and shown with its -2.
TEST_F(RoundScreensTest, ASecondRoundOnADayAsksFirstAndShowsItsNumber) {
  League(3);
  Round r = Drawn();
  for (RoundPlayer& p : r.players) {
    p.gross = 80;
    p.posted = true;
  }
  WriteRound(folder, r);
  // With a round on file, 1 shows the list and Enter takes its first line, a new round. The scores
  // are all posted, so no question about an open round comes first, and the next one is about the
  // date already used.
  term.Elapse().Type("1").Press(keys::Enter).Type("12246").Press(keys::Enter).Snap().Type("n").Snap();
  term.Type("1").Press(keys::Enter).Type("12246").Press(keys::Enter).Type("y").Type("h").Press(keys::Enter);
  // The rest answers the usual questions of a new round, with 0900 as its time. One snapshot is of
  // the message and one of the menu after it.
  term.Type("1").Press(keys::Enter).Type("0900").Press(keys::Enter).Snap().Type(" ").Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 4u);
  EXPECT_NE(Row(term.snaps[0], 7).find("12-24-2026 has a round already: open another, 12-24-2026-2 (Y/N)?"),
            std::string::npos)
      << Dump(term.snaps[0]);
  EXPECT_NE(Dump(term.snaps[1]).find("R O U N D  O F  T H E  W E E K"), std::string::npos) << "N: back at the menu";
  EXPECT_NE(Dump(term.snaps[2]).find("The round 12-24-2026-2 is open"), std::string::npos) << Dump(term.snaps[2]);
  EXPECT_NE(Row(term.snaps[3], 4).find("Round of 12-24-2026-2 at Quarry Oak: 0 players, not drawn"), std::string::npos)
      << Row(term.snaps[3], 4);
  // Two names and no more: the attempt answered with n left no round behind. The second round has
  // the suffix in its name and the number 2 in its file.
  EXPECT_EQ(ListRounds(folder), (std::vector<std::string>{"2026-12-24", "2026-12-24-2"}));
  EXPECT_EQ(ReadRound(folder, "2026-12-24-2").number, 2);
}

// A posted score corrected on the score sheet: C opens it, the score typed
// and S correct the player's record (his index again by the rule) and the
// round in one step; digits without C ring, as before.
TEST_F(RoundScreensTest, APostedScoreIsCorrectedFromTheSheetAfterC) {
  League(4);
  Drawn();
  term.Elapse().Type("5");
  for (const char* s : {"81", "82", "83", "84"}) term.Type(s).Press(keys::Enter);
  term.Type("s").Type(" ").Press(keys::Home);  // posted
  // Three times Up is enough to reach the first of four rows. The 9 comes before C and must ring
  // without entering the field, so the 95 is shown alone.
  term.Press(keys::Up).Press(keys::Up).Press(keys::Up).Type("9").Type("c").Type("95").Snap().Press(keys::Enter);
  // Enter just marks the score "to correct"; nothing is written until S. The next two snapshots
  // are of the box that reports the correction and of the sheet after it is closed.
  term.Snap().Type("s").Snap().Type(" ").Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 4u);
  EXPECT_GE(term.bells, 1) << "9 without C rings";
  EXPECT_NE(Row(term.snaps[0], 5).find(" 95 "), std::string::npos) << Row(term.snaps[0], 5);
  EXPECT_NE(Row(term.snaps[1], 5).find(" 95   to correct"), std::string::npos) << Row(term.snaps[1], 5);
  const Round r = ReadRound(folder, "2026-12-24");
  const RoundPlayer& first = r.players[static_cast<std::size_t>(r.InGroupOrder()[0])];
  EXPECT_NE(Dump(term.snaps[2]).find(first.key + "'s score 81 is corrected to 95 in his record"), std::string::npos)
      << Dump(term.snaps[2]);
  EXPECT_EQ(first.gross, 95);
  EXPECT_TRUE(first.posted);
  const auto league = ReadLeagueRecords(folder);
  // The expected record starts from the golfer as he was before any posting and gets the 95 alone.
  // Comparing whole records shows that the 81 left no trace, in the slots or in the index.
  GolferRecord expected = golfers[static_cast<std::size_t>(FindGolfer(golfers, first.key))];
  const RoundTee* tee = r.course.Tee(first.tee);
  AddScore(expected, ScoreEntry{12246, 95, 0, 0}, tee->rating, tee->slope);
  EXPECT_EQ(league[static_cast<std::size_t>(FindGolfer(league, first.key))], expected)
      << "the record as if 95 had been posted";
  EXPECT_NE(Row(term.snaps[3], 5).find(" 95   posted"), std::string::npos) << Row(term.snaps[3], 5);
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

TEST(ShortNameTest, TheLastNameIsCutNeverTheInitial) {
  struct Case {
    const char *last, *first;
    std::size_t room;
    const char* shown;
  };
  // In 13 columns the initial and the blank before it take two, which leaves 11 letters of the
  // name. In 20 all 16 letters fit. Without a first name the last name gets the full width, and in
  // a room of 2 there is no place for an initial, so "Ng" stands alone.
  const std::vector<Case> cases = {
      {"Vanderwesthuizen", "Johan", 13, "Vanderwesth J"},
      {"Vanderwesthuizen", "Johan", 20, "Vanderwesthuizen J"},
      {"Lee", "Al", 13, "Lee A"},
      {"Vanderwesthuizen", "", 13, "Vanderwesthui"},
      {"Ng", "Bo", 2, "Ng"},
  };
  for (const Case& c : cases) {
    RoundPlayer p;
    p.lastName = c.last;
    p.firstName = c.first;
    EXPECT_EQ(ShortName(p, c.room), c.shown) << c.last << " in " << c.room;
  }
}

// What the board shows: the results with each player's flight, tees, course
// and playing handicap, a long name cut keeping the initial on the tee sheet
// and in the draw, times of four digits, one score posted said so, and NH
// on the players screen for a golfer without an index.
TEST_F(RoundScreensTest, TheBoardShowsFlightTeesHandicapsAndNamesThatFit) {
  // The rule is read from the folder, both by the test when it builds the histories and by the
  // program in Run, so the file has to exist before either.
  WriteFile(folder + "/League.toml", "[handicap]\nrule = \"current\"\n");
  golfers = ReversedLeague(4);
  // The first record in the file is BAKER's, since ReversedLeague puts the second key first. That
  // is where the initial B beside the long name comes from.
  golfers[0].lastName = FitField("Vanderwesthuize", GolferRecord::kLastNameWidth);
  golfers.push_back(MakeGolfer("ZED", "Zed", "Zak", 'W', 0.0f, {{12106, 90, 72.5f, 116.0f}}));  // one score: NH
  WriteLeague(folder + "/" + kDataFileName, golfers);
  WriteFile(folder + "/" + kHomeCourseFile, kHome);
  // Their histories under the current rule, started from their records.
  const HandicapRule current = ReadHandicapRule(folder);
  LeagueHistory history = current.ReadHistory(folder);
  // g is a copy, so the index computed here changes neither golfers nor the league file. What is
  // wanted is the history it gathers, which the commit below writes to the folder.
  for (GolferRecord g : golfers) current.ComputeIndex(g, history, ScoreChange::Start, clock.Now());
  CommitStep(folder, history.Changes());
  Round r = RoundOf({});
  WriteRound(folder, r);
  // All five chosen; the players screen shows ZED without an index.
  term.Elapse().Type("2");
  // A blank marks the golfer under the cursor and moves to the next, so five of them choose all
  // five.
  for (int i = 0; i < 5; ++i) term.Type(" ");
  term.Snap().Press(keys::Esc).Type("3").Type("4").Press(keys::Enter).Snap().Type("k").Type(" ").Type("4").Type(" ");
  term.Type("5").Type("90").Press(keys::Enter).Type("s").Snap().Type(" ").Press(keys::Esc);
  term.Type("6").Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 4u);
  const std::string players = Dump(term.snaps[0]);
  std::string zed;
  // The row is searched for by its key, so the check does not depend on where ZED falls in the
  // list.
  for (int row = 6; row <= 18; ++row)
    if (Row(term.snaps[0], row).find("ZED") != std::string::npos) zed = Row(term.snaps[0], row);
  EXPECT_NE(zed.find("Zed, Zak                        NH"), std::string::npos) << players;
  const std::string draw = Dump(term.snaps[1]);
  // In the draw the name has 11 columns: nine letters, a blank and the initial. The A after it is
  // his flight.
  EXPECT_NE(draw.find(" Vanderwes B A "), std::string::npos) << draw;
  EXPECT_NE(draw.find(" 0807 "), std::string::npos) << draw;
  EXPECT_NE(Dump(term.snaps[2]).find("1 score posted (backup"), std::string::npos) << Dump(term.snaps[2]);
  const std::string results = Dump(term.snaps[3]);
  EXPECT_NE(Row(term.snaps[3], 5).find("Flt Place Key             Name            Tees Course Play Gross  Net Points"),
            std::string::npos)
      << results;
  const Round back = ReadRound(folder, "2026-12-24");
  for (int row = 6; row <= 10; ++row) {
    const std::string line = Row(term.snaps[3], row);
    const RoundPlayer* p = nullptr;
    for (const RoundPlayer& pl : back.players)
      if (line.find(" " + pl.key + " ") != std::string::npos) p = &pl;
    ASSERT_NE(p, nullptr) << line;
    // Both forms are 11 characters wide, 6 for the course handicap and 5 for the playing handicap,
    // so NH stands right-aligned in the same columns as the numbers.
    const std::string hcps =
        p->hasIndex ? Template("######", p->courseHandicap) + Template("#####", p->playingHandicap) : "    NH   NH";
    EXPECT_NE(line.find(std::string(1, p->flight)), std::string::npos) << line;
    EXPECT_NE(line.find("  " + std::string(1, p->tee) + "  " + hcps), std::string::npos) << line;
  }
  // The same name is cut differently on the results: 15 columns leave 13 letters, against nine in
  // the draw and 14 on the tee sheet below.
  EXPECT_NE(results.find("Vanderwesthui B"), std::string::npos) << results;
  // The tee sheet: the schedule's column cuts the name, keeping the initial;
  // the list after it gives each player's flight, tees and handicaps.
  EXPECT_NE(printer.output.find("| Vanderwesthuiz B|"), std::string::npos) << printer.output;
  EXPECT_NE(printer.output.find("FLIGHTS, TEES AND HANDICAPS OF THE PLAYERS"), std::string::npos);
  EXPECT_NE(printer.output.find("Zed Z                   A      W        NH       NH"), std::string::npos)
      << printer.output;
}

}  // namespace
}  // namespace fairlog::test
