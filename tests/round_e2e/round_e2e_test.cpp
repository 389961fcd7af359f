// Scorrnd1 in tmux at 80x25: handed the lock from Scorbox1's menu and back;
// a round of 14 drawn ABCD from the first tee with its tee sheet as a PDF;
// a round of 12 posted from the score sheet, the records byte for byte those
// of the same scores added one by one in Scorbox1's score browser.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "handicap/score_entry.h"
#include "round/round_fixture.h"
#include "round_data/round_posting.h"
#include "round_data/round_results.h"
#include "support/browser.h"
#include "support/e2e_steps.h"
#include "support/league_files.h"
#include "support/pdf_reader.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

// The tests know which program is on the screen by these two texts. The capital O tells the main
// menu from Scorrnd1's own line, which ends ", or press <Esc> to quit" in lower case.
const char* const kMainMenu = "Or press <Esc> to quit";
const char* const kRoundMenu = "R O U N D  O F  T H E  W E E K";
// One record of quoted fields ended by CR LF, written as HoCseDat.Seq. The course name comes back
// in later checks, such as "at Quarry Oak" and "RESULTS AT QUARRY OAK", so a change here must be
// made there too.
const char* const kHome = "\"Quarry Oak\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n";

// Writes the golfers and the home course into the session's folder, so it is called before Start.
// RoundOfFourteen calls RoundLeague again to learn the records it began with, which needs
// RoundLeague to give the same golfers for the same count.
void League(const TmuxSession& t, int golfers) {
  WriteLeague(t.PathOf("LeagData.Ran"), RoundLeague(golfers));
  WriteFile(t.PathOf("HoCseDat.Seq"), kHome);
}

TEST(RoundFromTheMainMenu, HoldsTheLockThatAnotherScorbox1IsRefusedAndEscGoesBack) {
  TmuxSession t;
  League(t, 4);
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("9 - <R>ound of the week.(Scorrnd1)")) << t.ScreenText();
  EXPECT_NE(t.Screen()[4].find("Enter a Selection (1 - 9)  or <Letter> of selection"), std::string::npos);
  t.Keys({"9"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  // Item 8 depends on how Scorrnd1 was entered: it goes back when it was reached from Scorbox1,
  // and reads "<E>xit Program." when it was started by itself, as in RoundOfFourteen.
  ASSERT_TRUE(t.WaitFor("8 - <G>o back to Main Program Module.(Scorbox1)")) << t.ScreenText();
  {
    // The second session opens on the folder of the first, so both want the same league. The inner
    // block ends this session before the first one is sent its next key.
    TmuxSession second(t.Folder());
    second.Start("Scorbox1");
    ASSERT_TRUE(second.WaitForExit()) << second.ScreenText();
    EXPECT_EQ(second.ExitStatus(), 1);
    const std::string shown = second.AllText();
    // The refusal must name Scorrnd1, not Scorbox1, as the holder: this is what shows that the
    // lock went over together with the screen.
    EXPECT_NE(shown.find("Scorbox1: Scorrnd1 (process"), std::string::npos) << shown;
    EXPECT_NE(shown.find("has this league open; end it first"), std::string::npos) << shown;
  }
  // The same terminal must show Scorbox1 again after Esc, so the session is still running here and
  // ends at the 8 below.
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor("9 - <R>ound of the week.(Scorrnd1)")) << t.ScreenText();
  t.Keys({"8"});
  EXPECT_TRUE(t.WaitForExit());
}

// Its own help in the terminal: three pages from its menu, each turned by
// any key, Esc too, and the menu again.
TEST(RoundHelp, ThreePagesFromTheMenuEachTurnedByAnyKey) {
  TmuxSession t;
  League(t, 4);
  t.Start("Scorrnd1");
  ASSERT_TRUE(t.WaitFor("9 - <H> ON-LINE HELP!!")) << t.ScreenText();
  EXPECT_NE(t.Screen()[4].find("Enter a Selection (1 - 9), or press <Esc> to quit"), std::string::npos);
  t.Keys({"h"});
  ASSERT_TRUE(t.WaitFor("O N  L I N E  H E L P  P A G E  O N E")) << t.ScreenText();
  EXPECT_EQ(t.Screen()[20], "  Press Enter or CR to continue.");
  EXPECT_NE(t.ScreenText().find("Option #1 starts a new round"), std::string::npos) << t.ScreenText();
  // Each key is pressed on the page that the pair before it reached: Escape turns page one, Enter
  // page two, and x leaves page three for the menu. Escape stands first to show that it does not
  // leave the help early.
  for (const auto& [key, next] :
       std::vector<std::pair<std::string, std::string>>{{"Escape", "O N  L I N E  H E L P  P A G E  T W O"},
                                                        {"Enter", "O N  L I N E  H E L P  P A G E  T H R E E"},
                                                        {"x", kRoundMenu}}) {
    t.Keys({key});
    ASSERT_TRUE(t.WaitFor(next)) << key << "\n" << t.ScreenText();
  }
  ASSERT_TRUE(t.WaitFor("9 - <H> ON-LINE HELP!!")) << t.ScreenText();
  // Asked after the last help key and before the Esc that quits, so it covers h and the three page
  // turns: none of them may be refused with a bell.
  EXPECT_FALSE(t.BellRang());
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 0);
}

// From the round menu: a new round of the date, the home course, the start
// kind and the first time.
void NewRound(TmuxSession& t, const std::string& start) {
  // Each answer waits for its own question, so no key can land in the one before. An ASSERT that
  // fails in this helper returns from the helper alone; the calling test runs on and fails at its
  // next wait.
  t.Keys({"1"});
  ASSERT_TRUE(t.WaitFor("Date of the round (MMDDY, such as 12246)?")) << t.ScreenText();
  // Month 12, day 24 and the single year digit 6, which the tests read back as the round
  // 2026-12-24.
  Answer(t, "12246");
  ASSERT_TRUE(t.WaitFor("Course: <H>ome or <A>way?")) << t.ScreenText();
  Answer(t, "h");
  ASSERT_TRUE(t.WaitFor("Start: 1 first tee")) << t.ScreenText();
  Answer(t, start);
  ASSERT_TRUE(t.WaitFor("First starting time")) << t.ScreenText();
  Answer(t, "0800");
  ASSERT_TRUE(t.WaitFor("is open: choose its players with 2")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
}

TEST(RoundOfFourteen, AbcdFromTheFirstTeeAtEightTheTeeSheetAndFourteenScoresPosted) {
  std::string why;
  // The tee sheet is checked through the words of its PDF, so without Poppler the whole test is
  // skipped, its screen and posting checks included.
  if (!HavePoppler(why)) GTEST_SKIP() << why;
  TmuxSession t;
  League(t, 14);
  // The environment entry names the file in the session's folder from which the test reads the
  // printed tee sheet at its end.
  t.Start("Scorrnd1", {"FAIRLOG_PRINTER=" + t.PathOf("sheet.pdf")});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor("8 - <E>xit Program.")) << t.ScreenText();
  NewRound(t, "1");
  t.Keys({"2"});
  ASSERT_TRUE(t.WaitFor("Players marked: 0 of 14 golfers")) << t.ScreenText();
  // No arrow key is sent between the Spaces, so each one has to mark a golfer and move on to the
  // next. If the cursor stayed where it was, the count could not reach 14.
  for (int i = 0; i < 14; ++i) t.Keys({"Space"});
  ASSERT_TRUE(t.WaitFor("Players marked: 14 of 14 golfers")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("14 players, not drawn")) << t.ScreenText();
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Method: 1 ABCD")) << t.ScreenText();
  Answer(t, "1");
  ASSERT_TRUE(t.WaitFor("<K>eep this draw")) << t.ScreenText();
  const auto screen = t.Screen();
  // Fourteen players make groups of 4, 4, 3 and 3, the full ones first. The times fit steps of
  // seven and a half minutes with the half dropped: 0, 7.5, 15 and 22.5 after eight become 0800,
  // 0807, 0815 and 0822.
  const std::vector<std::pair<std::string, int>> groups = {{"0800", 4}, {"0807", 4}, {"0815", 3}, {"0822", 3}};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::string& row = screen[4 + g];
    // Positions in the row are bytes, and the frame character takes three of them in UTF-8. Adding
    // 4 passes it and one blank and lands on the first digit of the time.
    EXPECT_EQ(row.substr(row.find("║") + 4, 4), groups[g].first) << row;
    // Counts single flight letters with a blank on either side, one for each player of the group.
    // A match uses up both blanks, so two letters that shared one blank would count once.
    const std::regex flight(" [ABCD] ");
    const auto found = std::distance(std::sregex_iterator(row.begin(), row.end(), flight), std::sregex_iterator());
    EXPECT_EQ(found, groups[g].second) << row;
  }
  t.Keys({"k"});
  ASSERT_TRUE(t.WaitFor("The draw is kept: 4 groups")) << t.ScreenText();
  t.Keys({"Enter"});
  t.Keys({"4"});
  ASSERT_TRUE(t.WaitFor("The tee sheet of 4 groups is printed")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();

  // Fourteen scores, three keys each once the sheet is open, and S.
  const std::vector<GolferRecord> before = RoundLeague(14);
  t.Keys({"5"});
  ASSERT_TRUE(t.WaitFor("S C O R E  S H E E T")) << t.ScreenText();
  // Two digits and Enter are three keys a player, 3 x 14 = 42 in all, against a limit of four a
  // player, 56.
  int keys = 0;
  for (int i = 0; i < 14; ++i) {
    // The scores run from 80 to 93 down the sheet, all different, so a score that landed in the
    // wrong row shows up below.
    t.Type(std::to_string(80 + i));
    t.Keys({"Enter"});
    keys += 3;
  }
  EXPECT_LE(keys, 4 * 14);
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("14 scores posted (backup")) << t.ScreenText();
  t.Keys({"Enter", "Escape"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit());
  // Each golfer's record as the score browser's add leaves it (the code the
  // round of twelve below checks against Scorbox1 itself).
  const Round posted = ReadRound(t.Folder(), "2026-12-24");
  std::vector<GolferRecord> expected = before;
  int gross = 80;
  // The sheet lists the players group by group, so walking the groups in order must meet 80, 81,
  // 82 and so on up to 93.
  for (const RoundGroup& g : posted.groups)
    for (int k : g.players) {
      const RoundPlayer& p = posted.players[static_cast<std::size_t>(k)];
      EXPECT_EQ(p.gross, gross++);
      const RoundTee* tee = posted.course.Tee(p.tee);
      // The golfer is looked up by key because a player's position in the round need not be his
      // position in the league. Rating and slope come from the tee the round gave him.
      AddScore(expected[static_cast<std::size_t>(FindGolfer(expected, p.key))],
               ScoreEntry{12246, static_cast<std::int16_t>(*p.gross), 0, 0}, tee->rating, tee->slope);
    }
  // The whole file is compared as encoded bytes, so a change to a field that has nothing to do
  // with the score fails as well.
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), EncodeLeague(expected));
  std::string words;
  // The words are joined with one blank after each, so a phrase can be searched for whatever the
  // spacing on the page.
  for (const PdfWord& w : ReadWords(t.PathOf("sheet.pdf"))) words += w.text + " ";
  EXPECT_NE(words.find("STARTING TIMES FOR TOURNAMENT ON 12-24-2026"), std::string::npos) << words;
  // Each player once in the schedule, and once in the list of the players'
  // flights, tees and handicaps after it, with his flight and tees.
  const std::size_t listAt = words.find("FLIGHTS, TEES AND HANDICAPS OF THE PLAYERS");
  ASSERT_NE(listAt, std::string::npos) << words;
  // The two parts are searched apart: a player printed twice in the schedule and missing from the
  // list would pass a count over the whole text.
  const std::string schedule = words.substr(0, listAt), list = words.substr(listAt);
  for (int i = 1; i <= 14; ++i) {
    // The blanks at both ends keep the numbers apart: " PLAYER1 A " is not found inside " PLAYER11
    // A ".
    const std::string name = " PLAYER" + std::to_string(i) + " A ";
    for (const std::string* part : {&schedule, &list}) {
      std::size_t count = 0;
      for (std::size_t at = part->find(name); at != std::string::npos; at = part->find(name, at + 1)) ++count;
      EXPECT_EQ(count, 1u) << name << " in " << *part;
    }
    // The keys carry three digits: 9 gives RND009 and 10 gives RND010.
    const RoundPlayer* p = posted.Find("RND" + std::string(i < 10 ? "00" : "0") + std::to_string(i));
    ASSERT_NE(p, nullptr);
    // The list must repeat what the round file holds, in this order: name, flight, tees, course
    // handicap as a whole number, playing handicap. An entry from another player's line would
    // break the chain.
    EXPECT_NE(list.find(name + std::string(1, p->flight) + " " + std::string(1, p->tee) + " " +
                        std::to_string(static_cast<int>(p->courseHandicap)) + " " + std::to_string(p->playingHandicap)),
              std::string::npos)
        << name << " in " << list;
  }
}

// Twelve golfers whose keys run against their handicaps, chosen on the
// players screen in key order: ABCD puts the three lowest indexes in flight
// A, by index the four lowest in the first group.
TEST(RoundOfTwelveReversed, FlightsAndGroupsFollowTheHandicapsNotTheKeys) {
  TmuxSession t;
  const std::vector<GolferRecord> golfers = ReversedLeague(12);
  WriteLeague(t.PathOf("LeagData.Ran"), golfers);
  WriteFile(t.PathOf("HoCseDat.Seq"), kHome);
  // The keys from the lowest index to the highest. The checks below take the first three and the
  // first four of them, and since the keys run the other way, a draw made by key would fail both.
  const std::vector<std::string> byIndex = KeysByIndex(golfers);
  t.Start("Scorrnd1");
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  NewRound(t, "1");
  t.Keys({"2"});
  ASSERT_TRUE(t.WaitFor("Players marked: 0 of 12 golfers")) << t.ScreenText();
  for (int i = 0; i < 12; ++i) t.Keys({"Space"});
  ASSERT_TRUE(t.WaitFor("Players marked: 12 of 12 golfers")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("12 players, not drawn")) << t.ScreenText();
  // Draws by the given method, keeps the draw and comes back to the round menu, so it can be
  // called again for another method. The count of 3 groups is that of twelve players in fours.
  auto draw = [&](const std::string& method) {
    t.Keys({"3"});
    ASSERT_TRUE(t.WaitFor("Method: 1 ABCD")) << t.ScreenText();
    Answer(t, method);
    ASSERT_TRUE(t.WaitFor("<K>eep this draw")) << t.ScreenText();
    t.Keys({"k"});
    ASSERT_TRUE(t.WaitFor("The draw is kept: 3 groups")) << t.ScreenText();
    t.Keys({"Enter"});
    ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  };
  draw("1");
  // Read while Scorrnd1 is still running: a draw that was kept must be in the round file by the
  // time the menu is back.
  Round r = ReadRound(t.Folder(), "2026-12-24");
  std::set<std::string> flightA;
  for (const RoundPlayer& p : r.players)
    if (p.flight == 'A') flightA.insert(p.key);
  // Twelve players over four flights are three to a flight. Comparing sets leaves the order within
  // the flight open.
  EXPECT_EQ(flightA, (std::set<std::string>{byIndex.begin(), byIndex.begin() + 3}));
  // The second draw replaces the first one kept, so the round has to be read again before its
  // groups are looked at.
  draw("4");
  r = ReadRound(t.Folder(), "2026-12-24");
  std::set<std::string> first;
  for (int i : r.groups[0].players) first.insert(r.players[static_cast<std::size_t>(i)].key);
  EXPECT_EQ(first, (std::set<std::string>{byIndex.begin(), byIndex.begin() + 4}));
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit());
}

// The question after Esc on the score sheet takes N alone: the 80 typed
// next goes into the row the cursor left, and S posts it there.
TEST(RoundScoreSheet, EscThenNThenAScoreLandsInItsRow) {
  TmuxSession t;
  const std::vector<GolferRecord> golfers = ReversedLeague(4);
  WriteLeague(t.PathOf("LeagData.Ran"), golfers);
  WriteFile(t.PathOf("HoCseDat.Seq"), kHome);
  Round round = RoundOf(golfers);
  // The draw is made and written here, before the program starts, so that the test can go straight
  // from the menu to the score sheet.
  PlaceGroups(round, DrawGroups(round));
  WriteRound(t.Folder(), round);
  // Positions in round.players in the order of the sheet's rows: rows[0] is the player on the
  // first line. The final checks use them on the round read back, which keeps its players in the
  // same order.
  const std::vector<int> rows = round.InGroupOrder();
  t.Start("Scorrnd1");
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"5"});
  ASSERT_TRUE(t.WaitFor("S C O R E  S H E E T")) << t.ScreenText();
  // The 88 goes into the first row and Enter moves the cursor to the second, which is where Esc is
  // pressed.
  t.Type("88");
  t.Keys({"Enter", "Escape"});
  ASSERT_TRUE(t.WaitFor("Leave without posting the scores typed (Y/N)?")) << t.ScreenText();
  t.Keys({"n"});
  t.Type("80");
  t.Keys({"Enter"});
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("scores posted (backup")) << t.ScreenText();
  t.Keys({"Enter", "Escape"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit());
  const Round posted = ReadRound(t.Folder(), "2026-12-24");
  EXPECT_EQ(posted.players[static_cast<std::size_t>(rows[0])].gross, 88);
  EXPECT_EQ(posted.players[static_cast<std::size_t>(rows[1])].gross, 80) << "the 80 stands in the row it was typed in";
  // The third row stays without a score. It shows that the 80 did not slip down a row, and that a
  // sheet filled in part can be posted.
  EXPECT_EQ(posted.players[static_cast<std::size_t>(rows[2])].gross, std::nullopt);
}

// From Scorbox1's main menu: the golfer of key deleted in the score browser,
// and back on the main menu.
void DeleteInScorbox1(TmuxSession& t, const std::string& key, const std::string& question) {
  // Starts from Scorbox1's main menu, and question must be the full text the browser shows for
  // this golfer. A wait that fails ends this helper but not the test that called it.
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  Answer(t, key);
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  t.Keys({"d"});
  ASSERT_TRUE(t.WaitFor(question)) << t.ScreenText();
  Answer(t, "y");
  ASSERT_TRUE(t.WaitFor("Press any key to continue...")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  // An empty key name leaves the browser for the main menu; the Enter before it closed the message
  // of the deletion.
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
}

// Drawn, then a golfer deleted in Scorbox1, then the round played: the score
// sheet shows him deleted, the box after S names him, and the results give
// him no place and no points.
TEST(RoundWithAGolferDeleted, AfterTheDrawHeIsNotRankedAndTheBoxNamesHim) {
  TmuxSession t;
  const std::vector<GolferRecord> golfers = ReversedLeague(4);
  WriteLeague(t.PathOf("LeagData.Ran"), golfers);
  WriteFile(t.PathOf("HoCseDat.Seq"), kHome);
  Round round = RoundOf(golfers);
  PlaceGroups(round, DrawGroups(round));
  WriteRound(t.Folder(), round);
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
  // The run of blanks after the first name is part of the text waited for and has to match the
  // screen exactly.
  DeleteInScorbox1(t, "BAKER", "Are you sure you want to delete the record of Bnn       Baker?");
  t.Keys({"9"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"5"});
  ASSERT_TRUE(t.WaitFor("S C O R E  S H E E T")) << t.ScreenText();
  const std::vector<int> rows = round.InGroupOrder();
  // Stays -1 if no row holds the key, and the ASSERT below stops the test before -1 can be used to
  // pick a screen line.
  int bakerRow = -1;
  for (std::size_t k = 0; k < rows.size(); ++k)
    if (round.players[static_cast<std::size_t>(rows[k])].key == "BAKER") bakerRow = static_cast<int>(k);
  ASSERT_GE(bakerRow, 0);
  EXPECT_NE(t.Screen()[4 + bakerRow].find("deleted"), std::string::npos) << t.ScreenText();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    // The deleted golfer's row gets Enter alone. The others get 80 plus their row number: with him
    // in row 1 the scores are 80, 82 and 83, which makes the 3 posted below.
    if (static_cast<int>(k) != bakerRow) t.Type(std::to_string(80 + k));
    t.Keys({"Enter"});
  }
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("3 scores posted")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("BAKER is no longer in the")) << t.ScreenText();
  t.Keys({"Enter", "Escape"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"6"});
  ASSERT_TRUE(t.WaitFor("R E S U L T S")) << t.ScreenText();
  for (const std::string& row : t.Screen()) {
    if (row.find("BAKER") == std::string::npos) continue;
    // His row in the results, where there is one, has a dash in the place column before his key.
    EXPECT_NE(row.find("  -   BAKER"), std::string::npos) << row;
  }
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
  t.Keys({"8"});
  ASSERT_TRUE(t.WaitForExit());
  const Round posted = ReadRound(t.Folder(), "2026-12-24");
  // The round keeps the deleted golfer as a player, marked as left and not posted, so the groups
  // stay as they were drawn. His points are then worked out afresh from this file.
  EXPECT_TRUE(posted.Find("BAKER")->left);
  EXPECT_FALSE(posted.Find("BAKER")->posted);
  for (const ResultLine& l : RoundResults(posted, kDefaultPoints)) {
    if (posted.players[static_cast<std::size_t>(l.player)].key != "BAKER") continue;
    EXPECT_EQ(l.points, 0);
  }
}

// A posted round's score corrected in Scorbox1's score browser: the box
// names the round, and Scorrnd1's results and standings show the corrected
// gross at once.
TEST(RoundWithAScoreCorrected, TheResultsAndTheStandingsFollowTheCorrection) {
  TmuxSession t;
  const std::vector<GolferRecord> golfers = ReversedLeague(3);
  WriteLeague(t.PathOf("LeagData.Ran"), golfers);
  WriteFile(t.PathOf("HoCseDat.Seq"), kHome);
  Round round = RoundOf(golfers);
  PlaceGroups(round, DrawGroups(round));
  // ADAMS has the highest index: net 80 - 26 = 54 wins the flight of three.
  for (RoundPlayer& p : round.players) p.gross = p.key == "ADAMS" ? 80 : 100;
  WriteRound(t.Folder(), round);
  // Posted through the library before Scorbox1 starts, so that the correction meets a score that
  // is both in the golfer's record and in a posted round.
  ASSERT_EQ(PostRound(t.Folder(), round, DateTime{2026, 12, 24, 18, 0, 0}).posted, 3);
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  Answer(t, "ADAMS");
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  t.Keys({"c"});
  ASSERT_TRUE(t.WaitFor("Enter number of Score date to be corrected:")) << t.ScreenText();
  // The third answer is the new gross. RoundAtHand gives the same five answers with 95, so a
  // change to the questions of Scorbox1's correction touches both tests.
  for (const char* answer : {"", "1", "120", "", ""}) Answer(t, answer);
  ASSERT_TRUE(t.WaitFor("Press <S> to save this record as shown and display new Handicap")) << t.ScreenText();
  t.Keys({"s"});
  // The box gives the new gross and the old one, which shows that the round was found and changed
  // along with the golfer's record.
  ASSERT_TRUE(t.WaitFor("In the round of 12-24-2026 ADAMS's gross is now 120 (was 80)")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
  t.Keys({"9"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"6"});
  ASSERT_TRUE(t.WaitFor("R E S U L T S")) << t.ScreenText();
  // Stays empty if ADAMS is not on the screen, and then both checks below fail instead of being
  // passed over.
  std::string adams;
  for (const std::string& row : t.Screen())
    if (row.find("ADAMS") != std::string::npos) adams = row;
  EXPECT_NE(adams.find(" 120 "), std::string::npos) << t.ScreenText();
  // At 80 he was first. With the same 26 strokes, 120 gives a net of 94, and he has to drop behind
  // both others.
  EXPECT_NE(adams.find("  3   ADAMS"), std::string::npos) << "from first to third: " << adams;
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"7"});
  ASSERT_TRUE(t.WaitFor("Season (the year")) << t.ScreenText();
  // Enter alone takes the season on offer, which must be 2026, the year of the round.
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("STANDINGS OF THE SEASON 2026")) << t.ScreenText();
  for (const std::string& row : t.Screen()) {
    if (row.find("ADAMS") == std::string::npos) continue;
    EXPECT_NE(row.find("  1       6"), std::string::npos) << row;
  }
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
  t.Keys({"8"});
  ASSERT_TRUE(t.WaitForExit());
  // The corrected gross must be in the round file itself, not just in what the screens worked out.
  EXPECT_EQ(ReadRound(t.Folder(), "2026-12-24").Find("ADAMS")->gross, 120);
}

// One round file cut short: Scorrnd1's standings name it, and show the
// other rounds' points.
TEST(RoundStandings, ACutRoundFileIsNamedAndTheOthersCount) {
  TmuxSession t;
  const std::vector<GolferRecord> golfers = ReversedLeague(3);
  WriteLeague(t.PathOf("LeagData.Ran"), golfers);
  WriteFile(t.PathOf("HoCseDat.Seq"), kHome);
  Round round = RoundOf(golfers);
  PlaceGroups(round, DrawGroups(round));
  // Scores and the posted mark go straight into the round file, without PostRound, so the golfers'
  // records hold none of these scores. The standings have to come from the round files.
  for (RoundPlayer& p : round.players) {
    p.gross = 90;
    p.posted = true;
  }
  WriteRound(t.Folder(), round);
  const std::string text = RoundJson(round);
  // The first third of a valid round's text, so the JSON breaks off before it is closed. The name
  // puts it a week earlier in the same season, where the standings would count it.
  WriteFile(t.PathOf("Rounds/2026-12-17.json"), text.substr(0, text.size() / 3));
  t.Start("Scorrnd1");
  ASSERT_TRUE(t.WaitFor("Rounds/2026-12-17.json cannot be read")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"7"});
  ASSERT_TRUE(t.WaitFor("Season (the year")) << t.ScreenText();
  t.Keys({"Enter"});
  // The bad file is named at the start and once more before the standings; each message waits for
  // its own Enter, and neither stops the program.
  ASSERT_TRUE(t.WaitFor("Rounds/2026-12-17.json cannot be read")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("STANDINGS OF THE SEASON 2026")) << t.ScreenText();
  int shown = 0;
  for (const std::string& row : t.Screen())
    for (const GolferRecord& g : golfers)
      if (row.find(TrimRight(g.keyName) + " ") != std::string::npos) ++shown;
  EXPECT_EQ(shown, 3) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit());
}

// Scorrnd1 left and started again: the last posted round is at hand and
// its results are shown from the menu. A posted score corrected there (C,
// the score, S) leaves the league and the round byte for byte as Scorbox1's
// Correct Scores leaves them for the same correction.
TEST(RoundAtHand, AfterAStartTheLastPostedRoundAndItsCorrectionAsScorbox1MakesIt) {
  // Two leagues in two folders, alike at the start: t is corrected in Scorrnd1 and byHand in
  // Scorbox1.
  TmuxSession t, byHand;
  const std::vector<GolferRecord> golfers = ReversedLeague(4);
  Round round = RoundOf(golfers);
  PlaceGroups(round, DrawGroups(round));
  for (std::size_t i = 0; i < round.players.size(); ++i) round.players[i].gross = 85 + static_cast<int>(i);
  for (TmuxSession* s : {&t, &byHand}) {
    WriteLeague(s->PathOf("LeagData.Ran"), golfers);
    WriteFile(s->PathOf("HoCseDat.Seq"), kHome);
    // Each folder gets its own copy, so whatever posting changes in the round of the first cannot
    // reach the second.
    Round r = round;
    WriteRound(s->Folder(), r);
    // One fixed time for both, so that the time of posting cannot make the files compared at the
    // end differ.
    ASSERT_EQ(PostRound(s->Folder(), r, DateTime{2026, 12, 24, 18, 0, 0}).posted, 4);
  }
  // The player on the sheet's first row. The cursor has not been moved when C is pressed, so he is
  // the one whose score is corrected.
  const RoundPlayer& first = round.players[static_cast<std::size_t>(round.InGroupOrder()[0])];
  t.Start("Scorrnd1");
  ASSERT_TRUE(t.WaitFor("Round of 12-24-2026 at Quarry Oak: 4 players, posted")) << t.ScreenText();
  t.Keys({"6"});
  ASSERT_TRUE(t.WaitFor("RESULTS AT QUARRY OAK, 12-24-2026")) << t.ScreenText();
  EXPECT_NE(t.ScreenText().find(first.key), std::string::npos) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"5"});
  ASSERT_TRUE(t.WaitFor("S C O R E  S H E E T")) << t.ScreenText();
  t.Keys({"c"});
  ASSERT_TRUE(t.WaitFor("The corrected score of " + first.key)) << t.ScreenText();
  t.Type("95");
  t.Keys({"Enter"});
  // The new score is set down for correction first; nothing is expected in his record until S is
  // pressed.
  ASSERT_TRUE(t.WaitFor("to correct")) << t.ScreenText();
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("is corrected to 95 in his record")) << t.ScreenText();
  t.Keys({"Enter", "Escape"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit());

  byHand.Start("Scorbox1");
  ASSERT_TRUE(byHand.WaitFor(kMainMenu)) << byHand.ScreenText();
  byHand.Keys({"3"});
  ASSERT_TRUE(byHand.WaitFor("Key Name:")) << byHand.ScreenText();
  Answer(byHand, first.key);
  ASSERT_TRUE(byHand.WaitFor("<S>et home course tee type")) << byHand.ScreenText();
  byHand.Keys({"c"});
  ASSERT_TRUE(byHand.WaitFor("Enter number of Score date to be corrected:")) << byHand.ScreenText();
  for (const char* answer : {"", "1", "95", "", ""}) Answer(byHand, answer);
  ASSERT_TRUE(byHand.WaitFor("Press <S> to save this record as shown and display new Handicap")) << byHand.ScreenText();
  byHand.Keys({"s"});
  ASSERT_TRUE(byHand.WaitFor("In the round of 12-24-2026 " + first.key)) << byHand.ScreenText();
  byHand.Keys({"Enter"});
  ASSERT_TRUE(byHand.WaitFor("<S>et home course tee type")) << byHand.ScreenText();
  byHand.Keys({"Escape"});
  ASSERT_TRUE(byHand.WaitFor(kMainMenu)) << byHand.ScreenText();
  byHand.Keys({"8"});
  ASSERT_TRUE(byHand.WaitForExit());
  // The league and the round are compared as bytes between the two folders, so the two ways of
  // correcting must agree in every field. The check after them makes sure that the correction was
  // made at all.
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), ReadFile(byHand.PathOf("LeagData.Ran")));
  EXPECT_EQ(ReadFile(t.PathOf("Rounds/2026-12-24.json")), ReadFile(byHand.PathOf("Rounds/2026-12-24.json")));
  EXPECT_EQ(ReadRound(t.Folder(), "2026-12-24").Find(first.key)->gross, 95);
}

// In Scorbox1's score browser: the golfer's score of 12-24-6 on the home
// course values of his tees.
void AddInScorbox1(TmuxSession& t, const GolferRecord& g, int score) {
  // The key is trimmed of the blanks that pad it in the record, and the tee letter is turned into
  // a string for the browser's question.
  AddOneScore(t, TrimRight(g.keyName), std::string(1, g.teeType), {"12246", std::to_string(score), "", ""});
}

// The first player is posted beforehand and the other eleven are entered, in Scorrnd1 in one
// folder and in Scorbox1 in the other. Both folders start from the same golfers, the first one's
// score included, so the league files must end up equal.
TEST(RoundOfTwelve, PostedFromTheScoreSheetAsScorbox1AddsEachScore) {
  TmuxSession t;
  League(t, 12);
  std::vector<GolferRecord> golfers = RoundLeague(12);
  Round round = RoundOf(golfers);
  PlaceGroups(round, DrawGroups(round));
  // The first player on the sheet is posted already: his score is in his record.
  const RoundPlayer& first = round.players[static_cast<std::size_t>(round.groups[0].players[0])];
  // A reference into golfers, so the score goes into the list that is written to both folders.
  GolferRecord& firstGolfer = golfers[static_cast<std::size_t>(FindGolfer(golfers, first.key))];
  AddScore(firstGolfer, ScoreEntry{12246, 90, 0, 0}, round.course.Tee(first.tee)->rating,
           round.course.Tee(first.tee)->slope);
  round.players[static_cast<std::size_t>(round.groups[0].players[0])].gross = 90;
  round.players[static_cast<std::size_t>(round.groups[0].players[0])].posted = true;
  // Replaces the league file that League wrote above, which lacks the first player's score; the
  // home course file stays.
  WriteLeague(t.PathOf("LeagData.Ran"), golfers);
  WriteRound(t.Folder(), round);

  t.Start("Scorrnd1");
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"5"});
  ASSERT_TRUE(t.WaitFor("S C O R E  S H E E T  12-24-2026")) << t.ScreenText();
  // The cursor opens on the first row, which is already posted, so typing there must ring the
  // bell. His gross of 90 is checked again at the end.
  t.Keys({"9", "5"});
  EXPECT_TRUE(t.WaitForBells(1)) << "a posted player's score is not typed over";
  t.Keys({"Down"});
  std::vector<int> scores;
  // Eleven scores from 81 to 91, one for each row after the first.
  for (int i = 1; i < 12; ++i) scores.push_back(80 + i);
  // 250 is over the limit of 200, so Enter is refused and the digits stay in the field. Three
  // backspaces clear them; otherwise the first real score would be typed behind them.
  t.Type("250");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("18 to 200")) << t.ScreenText();
  t.Keys({"BSpace", "BSpace", "BSpace"});
  for (int s : scores) {
    t.Type(std::to_string(s));
    t.Keys({"Enter"});
  }
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("11 scores posted (backup")) << t.ScreenText();
  t.Keys({"Enter"});
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit());

  // The same eleven scores one by one in Scorbox1.
  TmuxSession byHand;
  WriteLeague(byHand.PathOf("LeagData.Ran"), golfers);
  WriteFile(byHand.PathOf("HoCseDat.Seq"), kHome);
  byHand.Start("Scorbox1");
  ASSERT_TRUE(byHand.WaitFor(kMainMenu)) << byHand.ScreenText();
  std::vector<int> order;
  for (const RoundGroup& g : round.groups) order.insert(order.end(), g.players.begin(), g.players.end());
  // Starts at 1 to pass over the player already posted, and scores starts at 0, hence k - 1: the
  // second player on the sheet gets 81, as he did in Scorrnd1.
  for (std::size_t k = 1; k < order.size(); ++k) {
    const RoundPlayer& p = round.players[static_cast<std::size_t>(order[k])];
    AddInScorbox1(byHand, golfers[static_cast<std::size_t>(FindGolfer(golfers, p.key))], scores[k - 1]);
  }
  byHand.Keys({"8"});
  ASSERT_TRUE(byHand.WaitForExit());
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), ReadFile(byHand.PathOf("LeagData.Ran")));
  const Round posted = ReadRound(t.Folder(), "2026-12-24");
  // The round is wholly posted although one score came before this session and eleven came from
  // it.
  EXPECT_TRUE(posted.WhollyPosted());
  EXPECT_EQ(posted.Find(first.key)->gross, 90);
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

// Measures the page of `src` in an iframe 390 pixels wide: how wide it lays
// out, and the right edge of its widest table row.
const char* const kPhoneHarness = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"></head><body style="margin:0">
<iframe id="page" src="PAGE" style="width:390px;height:3000px;border:0"></iframe>
<pre id="result">not measured</pre>
<script>
window.addEventListener('load', function () {
  var d = document.getElementById('page').contentDocument;
  var right = 0, rows = 0, spilt = 0;
  d.querySelectorAll('tbody tr').forEach(function (r) {
    right = Math.max(right, Math.ceil(r.getBoundingClientRect().right));
    rows++;
  });
  // A header whose text runs out of its cell into the next one.
  d.querySelectorAll('th').forEach(function (h) { if (h.scrollWidth > h.clientWidth) spilt++; });
  document.getElementById('result').textContent =
      'scrollWidth=' + d.documentElement.scrollWidth + ' right=' + right + ' rows=' + rows +
      ' scripts=' + d.querySelectorAll('script,link,img').length + ' spilt=' + spilt;
});
</script></body></html>
)";

TEST(RoundPages, TheResultsAndTheStandingsFitAPhone) {
  std::string chromium;
  FindChromium(chromium);
  // Without a Chromium the test ends here, with nothing exported or measured.
  if (chromium.empty()) return;
  TempFolder league;
  std::vector<GolferRecord> golfers = RoundLeague(20);
  // A long name in one row, so that the width is measured on a table that is hard to fit.
  golfers[3].lastName = FitField("Wolfeschlegelst", GolferRecord::kLastNameWidth);
  golfers[3].firstName = FitField("Maximilian", GolferRecord::kFirstNameWidth);
  WriteLeague(league.PathOf("LeagData.Ran"), golfers);
  Round round = RoundOf(golfers);
  PlaceGroups(round, DrawGroups(round));
  for (std::size_t i = 0; i < round.players.size(); ++i) {
    // Grosses from 80 to 86, repeating every seven players, so players 0, 7 and 14 share an 80 and
    // the pages have to lay out equal scores too.
    round.players[i].gross = 80 + static_cast<int>(i % 7);
    round.players[i].posted = true;
  }
  WriteRound(league.Path(), round);
  for (const auto& [kind, file] :
       std::vector<std::pair<std::string, std::string>>{{"round", "round.html"}, {"standings", "standings.html"}}) {
    std::vector<std::string> args = {"--league", league.Path(), "export", kind};
    // The round page is exported for one date; the standings are asked for without one.
    if (kind == "round") args.push_back("2026-12-24");
    for (const char* a : {"--format", "html", "--output"}) args.push_back(a);
    args.push_back(league.PathOf(file));
    // The command goes through the shell, so the program and each argument are quoted on their
    // own; a blank in the folder's path would split them otherwise.
    std::string command = ShellQuoted(TmuxSession::BinDir() + "/fairlog");
    for (const auto& a : args) command += " " + ShellQuoted(a);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string harness = kPhoneHarness;
    // Puts the page's file name in place of the first "PAGE", the iframe's src. The name is
    // relative, so the harness has to be written into the same folder as the export.
    harness.replace(harness.find("PAGE"), 4, file);
    WriteFile(league.PathOf("harness.html"), harness);
    // A script in one local file may not normally look into another, and contentDocument would be
    // null; the first switch allows it. The time budget leaves room for the load event, and the
    // dump is taken of the page as the script has left it, with the measurements in it.
    const std::string dom = Browser(chromium, "--allow-file-access-from-files --virtual-time-budget=10000 --dump-dom " +
                                                  ShellQuoted("file://" + league.PathOf("harness.html")));
    std::smatch m;
    // The harness starts out with "not measured", which this pattern does not match, so a script
    // that never ran fails here and not as a row of odd numbers.
    ASSERT_TRUE(std::regex_search(
        dom, m, std::regex("scrollWidth=(\\d+) right=(\\d+) rows=(\\d+) scripts=(\\d+) spilt=(\\d+)")))
        << dom;
    // 390 is the width of the iframe: a larger scrollWidth means that the page has to be pushed
    // sideways to be read.
    EXPECT_LE(std::stoi(m[1]), 390) << kind << ": " << m[0];
    EXPECT_LE(std::stoi(m[2]), 390) << kind << ": " << m[0];
    // Also guards the check above it: with no rows the right edge would stay 0 and pass.
    EXPECT_GE(std::stoi(m[3]), 20) << kind << ": every player a row";
    EXPECT_EQ(m[4], "0") << kind << ": standalone";
    EXPECT_EQ(m[5], "0") << kind << ": every header within its own cell (no \"RoundsPoints\")";
  }
}

}  // namespace
}  // namespace fairlog::test
