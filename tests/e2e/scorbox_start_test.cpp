// Scorbox1 in a real terminal: start-up, the menu, the wrong key, the ways out.
#include <gtest/gtest.h>

#include "support/league_files.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

TEST(ScorboxEndToEnd, EmptyFolderShowsWelcomeThenMenuAndCreatesTheDataFile) {
  TmuxSession t;
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("Welcome to Fairlog")) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor("There are no records in the data file")) << t.ScreenText();
  // Below it, where a new league is started: a wrong folder is seen at once.
  ASSERT_TRUE(t.WaitFor("A new league is started in " + t.Folder())) << t.ScreenText();
  EXPECT_NE(t.Screen()[18].find("A new league is started in " + t.Folder()), std::string::npos);
  ASSERT_TRUE(t.WaitFor("There are currently 0 records in the file")) << t.ScreenText();
  auto rows = t.Screen();
  EXPECT_EQ(rows[0].substr(0, 3), "╔");
  EXPECT_NE(rows[1].find("F A I R L O G"), std::string::npos);
  EXPECT_TRUE(FileExists(t.PathOf("LeagData.Ran")));
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), "");
  t.Keys({"8"});
  EXPECT_TRUE(t.WaitForExit());
}

TEST(ScorboxEndToEnd, TwelveGolfersAreCountedAndIndexed) {
  TmuxSession t;
  WriteLeague(t.PathOf("LeagData.Ran"), NumberedLeague(12));
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 12 records in the file")) << t.ScreenText();
  t.Keys({"Escape"});
  EXPECT_TRUE(t.WaitForExit());
}

TEST(ScorboxEndToEnd, WrongKeyRingsAndWaitsThenTheMenuComesBack) {
  TmuxSession t;
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit"));
  t.Keys({"v"});
  ASSERT_TRUE(t.WaitFor("Wrong Number ! Press any key to continue")) << t.ScreenText();
  t.Keys({"1"});  // not acted on
  ASSERT_TRUE(t.WaitFor("home course. This is essential")) << t.ScreenText();
  EXPECT_EQ(t.ScreenText().find("Wrong Number"), std::string::npos);
  t.Keys({"x"});
  EXPECT_TRUE(t.WaitForExit());
}

TEST(ScorboxEndToEnd, HandOverToAMissingProgramSaysSoAndReturnsToTheMenu) {
  TmuxSession t;
  // A private copy of the program, so that its neighbours in build/bin are not found.
  std::string copy = t.PathOf("Scorbox1");
  std::system(("cp " + TmuxSession::BinDir() + "/Scorbox1 " + copy).c_str());
  t.StartPath(copy);
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit"));
  t.Keys({"7"});
  ASSERT_TRUE(t.WaitFor("Program Scordoc1 was not found")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("There are currently 0 records in the file")) << t.ScreenText();
  t.Keys({"8"});
  EXPECT_TRUE(t.WaitForExit());
}

// Printer settings concern only the programs that print: Scorbox1 and
// Scordoc1 start with any, and Scorbox1 says what is wrong with them before
// it would hand over to a program that prints, and stays.
TEST(ScorboxEndToEnd, PrinterSettingsThatCannotBeUsedKeepThePrintingProgramsFromStartingOnly) {
  const struct {
    std::string env;
    std::string message;
  } cases[] = {
      {"FAIRLOG_PRINTER_FORM=postscript", "FAIRLOG_PRINTER_FORM=postscript: the form is raw, text or pdf"},
      {"FAIRLOG_PAPER=legal", "FAIRLOG_PAPER=legal: the paper is letter or a4"},
      // The long message wraps in its box: its first row is enough.
      {"FAIRLOG_LABELS=3,6", "FAIRLOG_LABELS=3,6: give letter-2x5, a4-2x7, letter-3x6, or"},
  };
  for (const auto& c : cases) {
    TmuxSession t;
    t.Start("Scordoc1", {c.env});
    ASSERT_TRUE(t.WaitFor("7 - Help for viewing Golf and personnel records.")) << c.env << t.ScreenText();
    t.Keys({"8"});
    ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << c.env << t.ScreenText();
    for (const char* key : {"5", "6"}) {
      t.Keys({key});
      ASSERT_TRUE(t.WaitFor(c.message)) << c.env << t.ScreenText();
      t.Keys({"Enter"});
      ASSERT_TRUE(t.WaitFor("home course. This is essential")) << t.ScreenText();
      EXPECT_EQ(t.ScreenText().find(c.message), std::string::npos) << t.ScreenText();
    }
    t.Keys({"8"});
    ASSERT_TRUE(t.WaitForExit());
    EXPECT_EQ(t.ExitStatus(), 0) << c.env;
  }
}

}  // namespace
}  // namespace fairlog::test
