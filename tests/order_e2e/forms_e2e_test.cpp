// Scorsrt1 in a real terminal printing its lists as text, as PDF through a
// pipe that saves each job, and naming a printer it cannot use.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "support/e2e_steps.h"
#include "support/league_files.h"
#include "support/pdf_reader.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// Drives the real program in a tmux session and examines the files and print jobs it leaves in the
// session's folder. Each test writes the same three golfers, starts the program with its printer
// settings and prints through List. Keys go to a live process, so a step waits for the text of its
// prompt before it sends the next ones. This line of the menu is the sign that the program is
// ready for a choice.
const char* const kMenu = "Enter a Selection (1 - 6), or press <Esc> to quit";

void WriteGolfers(const TmuxSession& t) {
  WriteLeague(t.PathOf("LeagData.Ran"), {MakeGolfer("WHITE", "WHITE", "ANN", 'W', 12.3f),
                                         MakeGolfer("MULLER", "M\x81LLER", "REN\x82", 'B', -3.4f),
                                         MakeGolfer("GREEN", "GREEN", "BO", 'R', 9.5f)});
}

// Answers the list dialogue; goAhead false backs out with Esc after the
// date. True when the menu is back (or, with menuAfter false, once the
// printing has started).
bool List(TmuxSession& t, const std::string& key, bool goAhead, bool menuAfter = true) {
  t.Keys({key});
  if (!t.WaitFor("Input name of your golf group:?")) return false;
  t.Type("gulf club");
  t.Keys({"Enter"});
  if (!t.WaitFor("Enter Date to be put on list.?")) return false;
  t.Type("7/4/93");
  t.Keys({"Enter", goAhead ? "x" : "Escape"});
  if (goAhead) {
    if (!t.WaitFor("Press <CR> to begin printing.")) return false;
    t.Keys({"Enter"});
  }
  // After a failed print a message stands where the menu would be, so a caller that expects one
  // passes menuAfter false and waits for the message itself.
  return !menuAfter || t.WaitFor(kMenu);
}

TEST(OrderFormsEndToEnd, ListsGoToTheTextFileWithoutSetUpBytesAndABackedOutListLeavesNone) {
  TmuxSession t;
  WriteGolfers(t);
  t.Start("Scorsrt1");
  ASSERT_TRUE(t.WaitFor(kMenu)) << t.ScreenText();
  ASSERT_TRUE(List(t, "1", false)) << t.ScreenText();
  // Must be checked before the second list is printed, which makes the file.
  EXPECT_FALSE(FileExists(t.PathOf("PRINTER.TXT")));
  ASSERT_TRUE(List(t, "2", true)) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit()) << t.ScreenText();
  const std::string text = ReadFile(t.PathOf("PRINTER.TXT"));
  // 77 signs and the line end make 78 characters, so anything sent in front of the rule would
  // shift it and fail the comparison.
  EXPECT_EQ(text.substr(0, 78), std::string(77, '=') + "\n");  // no Esc N 6 in front
  EXPECT_NE(text.find("\n   -3.40              M\u00FCLLER              REN\u00E9      \n"), std::string::npos) << text;
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(OrderFormsEndToEnd, ThePrintQueueGetsOnePdfForEachListPrinted) {
  TmuxSession t;
  WriteGolfers(t);
  t.Start("Scorsrt1", {"FAIRLOG_PRINTER=|" + Saver(t), "FAIRLOG_PRINTER_FORM=PDF", "FAIRLOG_PAPER=a4"});
  ASSERT_TRUE(t.WaitFor(kMenu)) << t.ScreenText();
  ASSERT_TRUE(List(t, "P", false)) << t.ScreenText();
  ASSERT_TRUE(List(t, "P", true)) << t.ScreenText();
  ASSERT_TRUE(List(t, "M", false)) << t.ScreenText();
  ASSERT_TRUE(List(t, "M", true)) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit()) << t.ScreenText();
  EXPECT_EQ(t.ExitStatus(), 0);
  // Four lists were begun and two backed out of. Had a list left with Esc reached the pipe, there
  // would be more than two jobs.
  EXPECT_FALSE(FileExists(t.PathOf("job3")));
  std::string why;
  for (const char* job : {"job1", "job2"}) {
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(ReadFile(t.PathOf(job)).rfind("%PDF-", 0), 0u) << job;
    if (!HavePoppler(why)) continue;
    const PdfInfo info = ReadPdfInfo(t.PathOf(job));
    EXPECT_EQ(info.pages, 1) << job;
    EXPECT_NEAR(info.width, 595.3, 0.5) << job;
  }
  // The skip comes last so that the job count and the PDF prefix are still checked where Poppler
  // is absent.
  if (!HavePoppler(why)) GTEST_SKIP() << why;
  EXPECT_NE(PageText(t.PathOf("job1"), 1, 72.0, 0, 0, 596, 842).find("HANDICAP LAST NAME"), std::string::npos);
  // Three golfers fill groups A to C with one each; the heading of group D is printed although
  // nobody is in it.
  EXPECT_NE(PageText(t.PathOf("job2"), 1, 72.0, 0, 0, 596, 842).find("* * * Group - D - Handicaps * * *"),
            std::string::npos);
}

TEST(OrderFormsEndToEnd, APrinterCommandThatCannotBeStartedIsNamedOnTheMenuAndTheListIsSavedWhenUsed) {
  TmuxSession t;
  WriteGolfers(t);
  t.Start("Scorsrt1", {"FAIRLOG_PRINTER=|/no/such/cmd -d office"});
  ASSERT_TRUE(t.WaitFor(kMenu)) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("printer |/no/such/cmd -d office: the command /no/such/cmd cannot be started:"))
      << t.ScreenText();
  // The problem named on the menu does not block the list: the dialogue runs as usual, and the
  // failure is reported only once printing begins.
  ASSERT_TRUE(List(t, "1", true, false)) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor("The report could not be printed")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("the command /no/such/cmd could not be started: No such file or")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("The whole report is saved as:")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor(kMenu)) << t.ScreenText();
  const std::string saved = SavedReport(t, "ascending", ".pdf");
  ASSERT_FALSE(saved.empty());
  // No form was set for this session, and the saved report is a PDF.
  EXPECT_EQ(ReadFile(saved).rfind("%PDF-", 0), 0u);
  t.Keys({"6"});
  ASSERT_TRUE(t.WaitForExit()) << t.ScreenText();
  EXPECT_EQ(t.ExitStatus(), 0);
  EXPECT_EQ(t.AllText().find("Broken pipe"), std::string::npos) << t.AllText();
}

}  // namespace
}  // namespace fairlog::test
