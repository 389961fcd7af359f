// Scorrnd1 in tmux at 80x25: handed the lock from Scorbox1's menu and back;
// a round of 14 drawn ABCD from the first tee with its tee sheet as a PDF;
// a round of 12 posted from the score sheet, the records byte for byte those
// of the same scores added one by one in Scorbox1's score browser.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "data/round_posting.h"
#include "data/score_entry.h"
#include "round/round_fixture.h"
#include "support/e2e_steps.h"
#include "support/league_files.h"
#include "support/pdf_reader.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

const char* const kMainMenu = "Or press <Esc> to quit";
const char* const kRoundMenu = "R O U N D  O F  T H E  W E E K";
const char* const kHome = "\"Quarry Oak\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n";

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
  ASSERT_TRUE(t.WaitFor("8 - <G>o back to Main Program Module.(Scorbox1)")) << t.ScreenText();
  {
    TmuxSession second(t.Folder());
    second.Start("Scorbox1");
    ASSERT_TRUE(second.WaitForExit()) << second.ScreenText();
    EXPECT_EQ(second.ExitStatus(), 1);
    const std::string shown = second.AllText();
    EXPECT_NE(shown.find("Scorbox1: Scorrnd1 (process"), std::string::npos) << shown;
    EXPECT_NE(shown.find("has this league open; end it first"), std::string::npos) << shown;
  }
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor("9 - <R>ound of the week.(Scorrnd1)")) << t.ScreenText();
  t.Keys({"8"});
  EXPECT_TRUE(t.WaitForExit());
}

// From the round menu: a new round of the date, the home course, the start
// kind and the first time.
void NewRound(TmuxSession& t, const std::string& start) {
  t.Keys({"1"});
  ASSERT_TRUE(t.WaitFor("Date of the round (MMDDY, such as 12246)?")) << t.ScreenText();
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

TEST(RoundOfFourteen, AbcdFromTheFirstTeeAtEightAndTheTeeSheetHoldsEveryPlayerOnce) {
  std::string why;
  if (!HavePoppler(why)) GTEST_SKIP() << why;
  TmuxSession t;
  League(t, 14);
  t.Start("Scorrnd1", {"FAIRLOG_PRINTER=" + t.PathOf("sheet.pdf")});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor("8 - <E>xit Program.")) << t.ScreenText();
  NewRound(t, "1");
  t.Keys({"2"});
  ASSERT_TRUE(t.WaitFor("Players marked: 0 of 14 golfers")) << t.ScreenText();
  for (int i = 0; i < 14; ++i) t.Keys({"Space"});
  ASSERT_TRUE(t.WaitFor("Players marked: 14 of 14 golfers")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("14 players, not drawn")) << t.ScreenText();
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Method: 1 ABCD")) << t.ScreenText();
  Answer(t, "1");
  ASSERT_TRUE(t.WaitFor("<K>eep this draw")) << t.ScreenText();
  const auto screen = t.Screen();
  const std::vector<std::pair<std::string, int>> groups = {{"0800", 4}, {"807 ", 4}, {"815 ", 3}, {"822 ", 3}};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::string& row = screen[4 + g];
    EXPECT_EQ(row.substr(row.find("║") + 4, 4), groups[g].first) << row;
    const std::regex flight(" [ABCD] ");
    const auto found = std::distance(std::sregex_iterator(row.begin(), row.end(), flight), std::sregex_iterator());
    EXPECT_EQ(found, groups[g].second) << row;
  }
  t.Keys({"k"});
  ASSERT_TRUE(t.WaitFor("The draw is kept: 4 groups")) << t.ScreenText();
  t.Keys({"Enter"});
  t.Keys({"4"});
  ASSERT_TRUE(t.WaitFor("The tee sheet of 4 groups is printed")) << t.ScreenText();
  t.Keys({"Enter", "Escape"});
  ASSERT_TRUE(t.WaitForExit());
  std::string words;
  for (const PdfWord& w : ReadWords(t.PathOf("sheet.pdf"))) words += w.text + " ";
  EXPECT_NE(words.find("STARTING TIMES FOR TOURNAMENT ON 12-24-2026"), std::string::npos) << words;
  for (int i = 1; i <= 14; ++i) {
    const std::string name = " PLAYER" + std::to_string(i) + " A ";
    std::size_t count = 0;
    for (std::size_t at = words.find(name); at != std::string::npos; at = words.find(name, at + 1)) ++count;
    EXPECT_EQ(count, 1u) << name << " in " << words;
  }
}

// In Scorbox1's score browser: the golfer's score of 12-24-6 on the home
// course values of his tees.
void AddInScorbox1(TmuxSession& t, const GolferRecord& g, int score) {
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  Answer(t, TrimRight(g.keyName));
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  StartAddScore(t, std::string(1, g.teeType));
  for (const std::string& answer : {std::string("12246"), std::to_string(score), std::string(), std::string()})
    Answer(t, answer);
  ASSERT_TRUE(t.WaitFor("Press <S> to save this record as shown.")) << t.ScreenText();
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("Enter another Score ? (Y/N)")) << t.ScreenText();
  t.Keys({"n"});
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
}

TEST(RoundOfTwelve, PostedFromTheScoreSheetAsScorbox1AddsEachScore) {
  TmuxSession t;
  League(t, 12);
  std::vector<GolferRecord> golfers = RoundLeague(12);
  Round round = RoundOf(golfers);
  PlaceGroups(round, DrawGroups(round));
  // The first player on the sheet is posted already: his score is in his record.
  const RoundPlayer& first = round.players[static_cast<std::size_t>(round.groups[0].players[0])];
  GolferRecord& firstGolfer = golfers[static_cast<std::size_t>(FindGolfer(golfers, first.key))];
  AddScore(firstGolfer, ScoreEntry{12246, 90, 0, 0}, round.course.Tee(first.tee)->rating,
           round.course.Tee(first.tee)->slope);
  round.players[static_cast<std::size_t>(round.groups[0].players[0])].gross = 90;
  round.players[static_cast<std::size_t>(round.groups[0].players[0])].posted = true;
  WriteLeague(t.PathOf("LeagData.Ran"), golfers);
  WriteRound(t.Folder(), round);

  t.Start("Scorrnd1");
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"5"});
  ASSERT_TRUE(t.WaitFor("S C O R E  S H E E T  12-24-2026")) << t.ScreenText();
  t.Keys({"9", "5"});
  EXPECT_TRUE(t.WaitForBells(1)) << "a posted player's score is not typed over";
  t.Keys({"Down"});
  std::vector<int> scores;
  for (int i = 1; i < 12; ++i) scores.push_back(80 + i);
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
  for (std::size_t k = 1; k < order.size(); ++k) {
    const RoundPlayer& p = round.players[static_cast<std::size_t>(order[k])];
    AddInScorbox1(byHand, golfers[static_cast<std::size_t>(FindGolfer(golfers, p.key))], scores[k - 1]);
  }
  byHand.Keys({"8"});
  ASSERT_TRUE(byHand.WaitForExit());
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), ReadFile(byHand.PathOf("LeagData.Ran")));
  const Round posted = ReadRound(t.Folder(), "2026-12-24");
  EXPECT_TRUE(posted.WhollyPosted());
  EXPECT_EQ(posted.Find(first.key)->gross, 90);
}

}  // namespace
}  // namespace fairlog::test
