// Scorprn1 in a real terminal printing in each form: the form chosen by the
// destination, a PDF file, the print queue as a pipe that saves each job,
// a report backed out before it starts, a renderer that fails, settings
// refused at start, and a letter outside CP437 typed at a prompt.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "records/course_stats.h"
#include "support/e2e_steps.h"
#include "support/league_files.h"
#include "support/pdf_reader.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// One golfer has letters beyond ASCII and the other none. They are stored as code page 437 bytes,
// 81 for u with diaeresis and 82 for e with acute, so each printed form shows whether it converts
// them.
void MakeLeague(const TmuxSession& t) {
  // The first name is split after \x82 because the e that follows is a hex digit and would be read
  // as part of the escape.
  WriteLeague(t.PathOf("LeagData.Ran"), {MakeGolfer("MULLER", "M\x81ller",
                                                    "Ren\x82"
                                                    "e",
                                                    'W', 12.4f, {{7043, 80, 70.3f, 125.0f}}),
                                         MakeGolfer("ADAMS", "Adams", "Al", 'B', 5.3f, {{7043, 84, 72.1f, 130.0f}})});
  CourseStats home;
  // The 14 expected on the roster agrees with index 12.4 x slope 125 / 113 = 13.7, rounded.
  home.fields = {"Willow Run", "72.1", "70.3", "68.2", "130", "125", "118", "72", "72", "72"};
  WriteCourseFile(t.PathOf("HoCseDat.Seq"), home);
  WriteCourseFile(t.PathOf("AwCseDat.Seq"), home);
}

// Call this from the program menu, where x quits. A failed ASSERT_TRUE here leaves this helper but
// not the test that called it, so the lines after the call still run.
void End(TmuxSession& t) {
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitForExit()) << t.ScreenText();
  EXPECT_EQ(t.ExitStatus(), 0);
}

// The roster line in UTF-8, as the text form holds it. The raw form has the same columns but one
// CP437 byte for each accented letter.
const std::string kRosterLine = "M\u00FCller           Ren\u00E9e      WHITE              1          14         12.4";

TEST(PrintFormsEndToEnd, TheRosterInTheFormOfEachDestination) {
  // With nothing set the report is text with plain line feeds. The name printer.out gives raw
  // bytes with CR LF, FAIRLOG_PRINTER_FORM=raw does the same to PRINTER.TXT in spite of its name,
  // and the ending .PDF picks a PDF in capitals too.
  const struct {
    std::vector<std::string> env;
    std::string file;
    std::string line;  // one line of the roster, as that form holds it
  } cases[] = {
      {{}, "PRINTER.TXT", kRosterLine + "\n"},
      {{"FAIRLOG_PRINTER=printer.out"},
       "printer.out",
       "M\x81ller           Ren\x82"
       "e      WHITE              1          14         12.4\r\n"},
      {{"FAIRLOG_PRINTER_FORM=raw"},
       "PRINTER.TXT",
       "M\x81ller           Ren\x82"
       "e      WHITE              1          14         12.4\r\n"},
      {{"FAIRLOG_PRINTER=Roster.PDF"}, "Roster.PDF", "%PDF-"},
  };
  for (const auto& c : cases) {
    // A fresh session and league for each case, so no printer file is left over from the one
    // before.
    TmuxSession t;
    MakeLeague(t);
    t.Start("Scorprn1", c.env);
    ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
    PrintRoster(t);
    End(t);
    const std::string printed = ReadFile(t.PathOf(c.file));
    EXPECT_NE(printed.find(c.line), std::string::npos) << c.file << "\n" << printed;
    if (c.line == "%PDF-") {
      std::string why;
      // Without the Poppler tools the PDF case has still had its first bytes checked, so the loop
      // goes on and the test is not skipped.
      if (!HavePoppler(why)) continue;
      EXPECT_EQ(ReadPdfInfo(t.PathOf(c.file)).pages, 1);
      // 612 by 792 is a whole Letter page at 72 to the inch.
      const std::string text = PageText(t.PathOf(c.file), 1, 72.0, 0, 0, 612, 792);
      EXPECT_NE(text.find("* * * MEN'S LEAGUE * * *"), std::string::npos) << text;
      EXPECT_NE(text.find("M\u00FCller"), std::string::npos) << text;
    }
  }
}

TEST(PrintFormsEndToEnd, ThePrintQueueGetsOneWholePdfPerReportAndNothingForOneBackedOut) {
  TmuxSession t;
  MakeLeague(t);
  // No form is set, so this also shows that a pipe gets PDF by default. The saver writes job1,
  // job2 and so on, which makes the number of runs visible.
  t.Start("Scorprn1", {"FAIRLOG_PRINTER=|" + Saver(t) + " -d office", "FAIRLOG_PAPER=letter"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  StartRoster(t);
  // Backing out here must not start the command, or an empty job would reach the queue and the
  // roster below would become job2.
  t.Keys({"Escape"});  // at the first go-ahead: the roster never starts
  ASSERT_TRUE(t.WaitFor("1 - Print a list of score data on all players.")) << t.ScreenText();
  t.Keys({"6"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  EXPECT_FALSE(FileExists(t.PathOf("job1")));

  PrintRoster(t);
  PrintCard(t, "mul", "LAST NAME: M\u00DCLLER");
  End(t);

  for (const char* job : {"job1", "job2"}) {
    const std::string pdf = ReadFile(t.PathOf(job));
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << job;
    // The end mark has to lie in the last 16 bytes, which shows that the job was not cut short.
    // For a job under 16 bytes the subtraction wraps to a huge position, find gives npos and the
    // check fails as it should.
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 16), std::string::npos) << job;
  }
  // Two reports make two jobs, with nothing more sent when the program ends.
  EXPECT_FALSE(FileExists(t.PathOf("job3")));
  std::string why;
  // The skip comes this late so that the checks above run on machines without Poppler as well.
  if (!HavePoppler(why)) GTEST_SKIP() << why;
  // The card on the first label of its sheet, letter-2x5: 0.156 in from the side.
  const auto words = ReadWords(t.PathOf("job2"));
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(words[0].text, "REN\u00C9E");
  // 0.156 in is 11.2 points, and the text stands 7.2 points, a tenth of an inch, further in: 18.4
  // points from the paper's edge.
  EXPECT_NEAR(words[0].xMin, 0.156 * 72 + 7.2, 0.2);
}

TEST(PrintFormsEndToEnd, AFontThatCannotBeLoadedIsNamedOnTheMenuAndTheReportIsSavedAsText) {
  TmuxSession t;
  MakeLeague(t);
  // The bad font does not keep the program from starting. The menu names it at once, before a
  // report is typed in and lost time over.
  t.Start("Scorprn1", {"FAIRLOG_PRINTER=roster.pdf", "FAIRLOG_FONT=/no/such/font.ttf"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("Reports cannot be printed now:")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("printer roster.pdf: the font /no/such/font.ttf cannot be loaded: No such")) << t.ScreenText();
  // The last argument is the text to wait for once printing begins, in place of the menu that
  // follows a good report.
  PrintRoster(t, "men's league", "The report could not be printed");
  EXPECT_TRUE(t.WaitFor("cannot make the PDF: the font /no/such/font.ttf cannot be loaded")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("1 - Print a list of score data on all players.")) << t.ScreenText();
  t.Keys({"6"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  End(t);
  // A failed PDF must leave no file under the printer's name that could be taken for the report.
  EXPECT_FALSE(FileExists(t.PathOf("roster.pdf")));
  // With no font there is no PDF to keep, so the report is saved in the text form, with the same
  // roster line.
  const std::string saved = SavedReport(t, "roster", ".txt");
  ASSERT_FALSE(saved.empty());
  EXPECT_NE(ReadFile(saved).find(kRosterLine + "\n"), std::string::npos);
}

// lp as CUPS has it for a queue that does not exist.
std::string MissingQueue(const TmuxSession& t) {
  const std::string lp = t.PathOf("lp");
  // The script reads all its input before it fails, so the program can write the whole job and
  // then meets the exit status, not a broken pipe. It prints two lines of error, of which the
  // first is the one looked for on the screen.
  WriteFile(lp,
            "#!/bin/sh\ncat >/dev/null\necho 'lp: The printer or class does not exist.' >&2\n"
            "echo 'usage: lp [options] [file(s)]' >&2\nexit 1\n");
  ::chmod(lp.c_str(), 0755);
  return lp;
}

TEST(PrintFormsEndToEnd, AQueueThatDoesNotExistLeavesTheProgramAtItsMenuWithTheReportSavedWhole) {
  TmuxSession t;
  MakeLeague(t);
  // Taken before the program starts and compared at the end: two failed reports may not change a
  // byte of the league.
  const std::string league = ReadFile(t.PathOf("LeagData.Ran"));
  const std::string lp = MissingQueue(t);
  t.Start("Scorprn1", {"FAIRLOG_PRINTER=|" + lp + " -d q"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  PrintRoster(t, "men's league", "The report could not be printed");
  EXPECT_TRUE(t.WaitFor("the command ended with status 1: lp: The printer or class does not")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("The whole report is saved as:")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("Unprinted/")) << t.ScreenText();
  // Here the PDF itself could be made and just the command failed, so the saved copy is a PDF,
  // unlike the text kept when the font is missing.
  EXPECT_TRUE(t.WaitFor("-roster.pdf")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("1 - Print a list of score data on all players.")) << t.ScreenText();
  // And the card from the browse: back at the program menu after its box.
  t.Keys({"6"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  // The card takes another way back than the roster: after its box the program menu comes, not the
  // print menu.
  PrintCard(t, "mul", "LAST NAME: M\u00DCLLER", "The report could not be printed");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  End(t);
  for (const char* kind : {"roster", "card"}) {
    const std::string saved = SavedReport(t, kind, ".pdf");
    ASSERT_FALSE(saved.empty()) << kind;
    // Both saved files must be whole PDFs, from the first mark to the last, so they can be printed
    // later.
    const std::string pdf = ReadFile(saved);
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << kind;
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 16), std::string::npos) << kind;
  }
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), league);
}

TEST(PrintFormsEndToEnd, TheDefaultPrinterFileLiesInTheLeagueFolderAndOneThatCannotBeOpenedIsNamed) {
  TmuxSession t;
  MakeLeague(t);
  ::mkdir(t.PathOf("PRINTER.TXT").c_str(), 0755);  // a folder where the printer file should be
  t.Start("Scorprn1");
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  // The fault is told on the program menu and again on the print menu, before any report has been
  // tried.
  EXPECT_TRUE(t.WaitFor("printer PRINTER.TXT: cannot be written: Is a directory")) << t.ScreenText();
  t.Keys({"1"});
  ASSERT_TRUE(t.WaitFor(kPrintMenu)) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("printer PRINTER.TXT: cannot be written: Is a directory")) << t.ScreenText();
  t.Keys({"6"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  End(t);
}

TEST(PrintFormsEndToEnd, SettingsThatCannotBeUsedAreRefusedAtStart) {
  // Each message gives the setting with its value and then what would be accepted. The label row
  // shows the sum: 0.25 in at the top and 7 rows of 1.75 in make 12.5 in, while 6 rows would end
  // at 10.75 in, within the 11.
  const struct {
    std::vector<std::string> env;
    std::string message;
  } cases[] = {
      {{"FAIRLOG_PRINTER_FORM=postscript"}, "Scorprn1: FAIRLOG_PRINTER_FORM=postscript: the form is raw, text or pdf"},
      {{"FAIRLOG_PAPER=legal"}, "Scorprn1: FAIRLOG_PAPER=legal: the paper is letter or a4"},
      {{"FAIRLOG_LABELS=3,6"}, "Scorprn1: FAIRLOG_LABELS=3,6: give letter-2x5, a4-2x7, letter-3x6, or columns,rows"},
      // Three of 23 cards would have been lost below the paper's edge.
      {{"FAIRLOG_LABELS=3,7,2.75,1.75,0.125,0.25", "FAIRLOG_PAPER=letter", "FAIRLOG_PRINTER=cards.pdf"},
       "Scorprn1: FAIRLOG_LABELS=3,7,2.75,1.75,0.125,0.25: 7 rows reach 12.5 in down, past the 11 in of Letter paper"},
  };
  for (const auto& c : cases) {
    TmuxSession t;
    MakeLeague(t);
    const std::string league = ReadFile(t.PathOf("LeagData.Ran"));
    t.Start("Scorprn1", c.env);
    ASSERT_TRUE(t.WaitForExit()) << t.ScreenText();
    // A setting that cannot be used ends the program with status 1 before a menu comes up, and the
    // league file stays as it was.
    EXPECT_EQ(t.ExitStatus(), 1) << c.env[0];
    EXPECT_NE(t.AllText().find(c.message), std::string::npos) << t.AllText();
    EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), league);
  }
}

TEST(PrintFormsEndToEnd, ALetterOutsideCp437AtAPromptRingsTheBellAndIsNeverStoredOrPrinted) {
  TmuxSession t;
  MakeLeague(t);
  t.Start("Scorprn1");
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  // The bell must be silent up to here, or the ring checked below might not come from the typing.
  EXPECT_FALSE(t.BellRang());
  // L with stroke and z with acute have no CP437 code; o with acute has.
  PrintRoster(t, "\u0141\u00F3d\u017A club");
  EXPECT_TRUE(t.BellRang());
  End(t);
  const std::string printed = ReadFile(t.PathOf("PRINTER.TXT"));
  // The two letters without a code are dropped. The rest is put in capitals except o with acute,
  // which CP437 has in lower case alone.
  EXPECT_NE(printed.find("* * * \u00F3D CLUB * * *"), std::string::npos) << printed;
  // Nor may a question mark stand in for a letter that was refused.
  EXPECT_EQ(printed.find('?'), std::string::npos) << printed;
}

}  // namespace
}  // namespace fairlog::test
