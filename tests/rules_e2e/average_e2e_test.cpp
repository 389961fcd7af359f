// In the real terminal, the average rule of League.toml on its worked
// example: a new golfer's six scores in Scorbox1 give 8.1 and a course
// handicap of 8 on the score display; Scorprn1, reached from the main menu,
// prints them on the roster; fairlog exports them in the handicap list.
#include <gtest/gtest.h>

#include <string>

#include "support/e2e_steps.h"
#include "support/fairlog_run.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// Every tee 72.0 / 113, par 72.
const char* const kLevel =
    "\"Level Links\",\"72.0\",\"72.0\",\"72.0\",\"113\",\"113\",\"113\",\"72\",\"72\",\"72\"\r\n";

TEST(RulesEndToEnd, TheAverageRulesWorkedExampleOnScreenOnTheRosterAndInTheExport) {
  TmuxSession t;
  WriteFile(t.PathOf("HoCseDat.Seq"), kLevel);
  WriteFile(t.PathOf("AwCseDat.Seq"), kLevel);
  WriteFile(t.PathOf("League.toml"), "[handicap]\nrule = \"average\"\nbest = 3\nof = 5\npercent = 90\n");
  const std::string printed = t.PathOf("printer.out");
  t.Start("Scorbox1", {"FAIRLOG_PRINTER=" + printed});
  ASSERT_TRUE(t.WaitFor("There are currently 0 records in the file")) << t.ScreenText();
  TypePersonal(t, "smith", "Smith", "John");
  Answer(t, "");
  ASSERT_TRUE(t.WaitFor("Tees used for following scores were: ?")) << t.ScreenText();
  Answer(t, "w");
  ASSERT_TRUE(t.WaitFor("How many Scores to Enter?:")) << t.ScreenText();
  Answer(t, "6");
  // The oldest first: slot 6 holds 100, slot 1 the newest, 80; the course
  // values those of the home course's white tees.
  const char* const scores[] = {"100", "95", "78", "85", "90", "80"};
  for (int slot = 6; slot >= 1; --slot) {
    ASSERT_TRUE(t.WaitFor("Da " + std::to_string(slot) + " :")) << t.ScreenText();
    for (const std::string& a : {std::string("5016"), std::string(scores[6 - slot]), std::string(), std::string()})
      Answer(t, a);
  }
  ASSERT_TRUE(t.WaitFor("Is this correct and ready to put in file?  (Y/N)")) << t.ScreenText();
  // The last five differentials 8.0, 18.0, 13.0, 6.0, 23.0: the best three
  // average 9.0, 90 % of it 8.1; the course handicap 8.
  EXPECT_TRUE(t.WaitFor("   HCAP INDEX:  8.1")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("HOME CSE HCAP:  8")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("Handicaps are based on  3  lowest scores.")) << t.ScreenText();
  t.Keys({"y"});
  ASSERT_TRUE(t.WaitFor("There are currently 1 records in the file")) << t.ScreenText();

  t.Keys({"5"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  PrintRoster(t);
  t.Keys({"4"});
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
  t.Keys({"8"});
  ASSERT_TRUE(t.WaitForExit()) << t.ScreenText();
  const std::string roster = ReadFile(printed);
  EXPECT_NE(roster.find("\r\nSmith            John       WHITE              6          8           8.1\r\n"),
            std::string::npos)
      << roster;
  EXPECT_FALSE(FileExists(t.PathOf("Handicap.Log")));

  const FairlogRun list = RunFairlogCommand({"--league", t.Folder(), "export", "handicaps"});
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out,
            "position,group,key,last_name,first_name,index,home_course_handicap,away_course_handicap,"
            "home_playing_handicap,away_playing_handicap\r\n"
            "1,A,SMITH,Smith,John,8.10,8,8,8,8\r\n");
}

}  // namespace
}  // namespace fairlog::test
