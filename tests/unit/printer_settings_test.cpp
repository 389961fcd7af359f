// What the environment says about the printer: the form each destination
// gets, the paper from its sources in turn, the label sheet, and values that
// are refused at start.
#include <gtest/gtest.h>

#include <langinfo.h>
#include <locale.h>
#include <map>

#include "printer/printer.h"
#include "printer/printer_settings.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog {
namespace {

using Env = std::map<std::string, std::string>;

// The lookup keeps a reference to the map and hands out pointers into its strings, so the map must
// outlive it. A map written inline in the call lives to the end of that full expression, which
// covers a ReadPrinterSettings call in the same statement. An absent name gives nullptr, as getenv
// does, so unset stays distinct from empty.
EnvLookup From(const Env& env) {
  return [&env](const char* name) -> const char* {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  };
}

// With no default case, a compiler that checks enum switches can point out a form added later. The
// "?" is reached just by a value outside the enumerators and then fails the comparison.
const char* FormName(PrintForm f) {
  switch (f) {
    case PrintForm::Raw: return "raw";
    case PrintForm::Text: return "text";
    case PrintForm::Pdf: return "pdf";
  }
  return "?";
}

// An explicit form wins over the destination, in any letter case. Without one, a leading "|" or
// "lp:" decides before the ending is looked at, so lp:office.txt is pdf while lp.txt is text. The
// ending counts only at the very end of the name: REPORT.Pdf is pdf, report.pdf.bak is raw.
TEST(PrinterSettings, TheFormFollowsTheDestinationUnlessItIsSet) {
  const struct {
    Env env;
    const char* form;
  } cases[] = {
      {{}, "text"},  // PRINTER.TXT in the league folder
      {{{"FAIRLOG_PRINTER", "out/report.txt"}}, "text"},
      {{{"FAIRLOG_PRINTER", "REPORT.Pdf"}}, "pdf"},
      {{{"FAIRLOG_PRINTER", "report%n.pdf"}}, "pdf"},
      {{{"FAIRLOG_PRINTER", "printer.out"}}, "raw"},
      {{{"FAIRLOG_PRINTER", "report.pdf.bak"}}, "raw"},
      {{{"FAIRLOG_PRINTER", "/dev/null"}}, "raw"},      // a character device
      {{{"FAIRLOG_PRINTER", "|lp -d office"}}, "pdf"},  // every print queue of today takes PDF
      {{{"FAIRLOG_PRINTER", "|lpr -o raw"}, {"FAIRLOG_PRINTER_FORM", "raw"}}, "raw"},
      {{{"FAIRLOG_PRINTER", "|lp -d office"}, {"FAIRLOG_PRINTER_FORM", "pdf"}}, "pdf"},
      {{{"FAIRLOG_PRINTER", "lp:office"}}, "pdf"},
      {{{"FAIRLOG_PRINTER", "lp:"}}, "pdf"},
      {{{"FAIRLOG_PRINTER", "lp:office.txt"}}, "pdf"},  // a queue, whatever its name ends in
      {{{"FAIRLOG_PRINTER", "lp:dots"}, {"FAIRLOG_PRINTER_FORM", "raw"}}, "raw"},
      {{{"FAIRLOG_PRINTER", "lp.txt"}}, "text"},  // a file
      {{{"FAIRLOG_PRINTER_FORM", "RAW"}}, "raw"},
      {{{"FAIRLOG_PRINTER", "x.pdf"}, {"FAIRLOG_PRINTER_FORM", "text"}}, "text"},
  };
  for (const auto& c : cases) {
    // The second argument is the paper size file. A path that does not exist keeps the result
    // independent of the machine the test runs on.
    const PrinterSettings s = ReadPrinterSettings(From(c.env), "/nonexistent");
    EXPECT_STREQ(FormName(s.FormToUse()), c.form) << s.destination;
  }
}

TEST(PrinterSettings, AValueThatCannotBeUsedIsRefusedNamingTheVariable) {
  const struct {
    const char* name;
    const char* value;
  } cases[] = {
      {"FAIRLOG_PRINTER_FORM", "postscript"},
      {"FAIRLOG_PAPER", "legal"},
      {"FAIRLOG_LABELS", "3,6,2.75,1.75"},                   // too few
      {"FAIRLOG_LABELS", "3,6,2.75,1.75,0.125,0.25,0,0,1"},  // too many
      {"FAIRLOG_LABELS", "3.5,6,2.75,1.75,0.125,0.25"},      // columns not whole
      {"FAIRLOG_LABELS", "0,6,2.75,1.75,0.125,0.25"},
      {"FAIRLOG_LABELS", "3,6,2.75,1.75,-1,0.25"},
      {"FAIRLOG_LABELS", "3,6,2.75,1.75,,0.25"},
      {"FAIRLOG_LABELS", "3,6,2.75in,1.75,0.125,0.25"},
      {"FAIRLOG_LABELS", "3,6,2,75,1,75,0,125"},  // a decimal comma reads as more items
  };
  for (const auto& c : cases) {
    const Env env = {{c.name, c.value}};
    try {
      ReadPrinterSettings(From(env), "/nonexistent");
      // Reached when nothing was thrown. ADD_FAILURE records the row and lets the loop go on to
      // the next one.
      ADD_FAILURE() << c.name << "=" << c.value;
    } catch (const PrinterError& e) {
      // Searching backwards from position 0 can match only at the start, so a result of 0 means
      // the message begins with NAME=value and a colon. The wording after the colon is left free.
      EXPECT_EQ(std::string(e.what()).rfind(std::string(c.name) + "=" + c.value + ": ", 0), 0u) << e.what();
    }
  }
}

TEST(PrinterSettings, TheDefaultSheetFollowsThePaperAndSheetsGoByName) {
  // The inline map and the settings are temporaries that end with this statement; the sheet is
  // taken out of them as a value of its own.
  const LabelSheet letter = ReadPrinterSettings(From({{"FAIRLOG_PAPER", "letter"}}), "/nonexistent").labels;
  EXPECT_EQ(letter.columns, 2);
  EXPECT_EQ(letter.rows, 5);
  EXPECT_DOUBLE_EQ(letter.width, 4);
  EXPECT_DOUBLE_EQ(letter.height, 2);
  EXPECT_DOUBLE_EQ(letter.left, 0.156);
  EXPECT_DOUBLE_EQ(letter.top, 0.5);
  EXPECT_DOUBLE_EQ(letter.gapAcross, 0.188);
  EXPECT_DOUBLE_EQ(letter.gapDown, 0);
  // /etc/papersize saying a4 gives the A4 sheet.
  test::TempFolder dir;
  test::WriteFile(dir.PathOf("papersize"), "a4\n");
  const LabelSheet a4 = ReadPrinterSettings(From({}), dir.PathOf("papersize")).labels;
  EXPECT_EQ(a4.PerSheet(), 14);
  // Sheets are held in inches and this one is laid out in millimetres, so the checks convert back.
  // The division by 25.4 rounds, hence a tolerance instead of exact equality.
  EXPECT_NEAR(a4.width * 25.4, 99.1, 1e-9);
  EXPECT_NEAR(a4.height * 25.4, 38.1, 1e-9);
  EXPECT_NEAR(a4.left * 25.4, 4.65, 1e-9);
  EXPECT_NEAR(a4.top * 25.4, 15.15, 1e-9);
  EXPECT_NEAR(a4.gapAcross * 25.4, 2.5, 1e-9);
  // Sheet names are matched without regard to case or the blanks around them. ParseLabels returns
  // something that may be empty, so the assertion has to come before the dereferences.
  const auto old = ParseLabels(" Letter-3x6 ");
  ASSERT_TRUE(old);
  EXPECT_EQ(old->PerSheet(), 18);
  EXPECT_DOUBLE_EQ(old->width, 2.75);
  EXPECT_DOUBLE_EQ(old->top, 0.25);
  EXPECT_EQ(ParseLabels("a4-2x7")->PerSheet(), 14);
}

TEST(PrinterSettings, APdfSheetMustHoldACardOnEachLabelAndFitItsPaper) {
  const struct {
    const char* labels;
    const char* paper;
    const char* problem;  // nullptr: it is used
  } cases[] = {
      {"letter-2x5", "letter", nullptr},
      {"a4-2x7", "a4", nullptr},
      {"letter-3x6", "letter", nullptr},
      {"3,7,2.75,1.75,0.125,0.25", "letter", "7 rows reach 12.5 in down, past the 11 in of Letter paper"},
      {"letter-2x5", "a4", "2 columns reach 8.344 in across, past the 8.268 in of A4 paper"},
      {"letter-3x6", "a4", "3 columns reach 8.375 in across, past the 8.268 in of A4 paper"},
      {"3,6,2.75,1.25,0.125,0.25", "letter",
       "a label of 2.75 in x 1.25 in is smaller than a card, 2.7 in x 1.5 in (27 columns at 10 an inch, 9 lines at 6 "
       "an inch)"},
      {"3,6,2.5,1.75,0.125,0.25", "letter", "a label of 2.5 in x 1.75 in is smaller than a card"},
  };
  for (const auto& c : cases) {
    // The .pdf ending selects the Pdf form, and that is what brings the grid check into play.
    const Env pdf = {{"FAIRLOG_LABELS", c.labels}, {"FAIRLOG_PAPER", c.paper}, {"FAIRLOG_PRINTER", "cards.pdf"}};
    try {
      ReadPrinterSettings(From(pdf), "/nonexistent");
      EXPECT_EQ(c.problem, nullptr) << c.labels;
    } catch (const PrinterError& e) {
      // The assertion leaves the test here if a good sheet was refused; otherwise the next check
      // would build a string from a null pointer.
      ASSERT_NE(c.problem, nullptr) << e.what();
      // Only the start of the message is compared, so a row may give a shortened problem, as the
      // last one does.
      EXPECT_EQ(std::string(e.what()).rfind(std::string("FAIRLOG_LABELS=") + c.labels + ": " + c.problem, 0), 0u)
          << e.what();
    }
    // The text and raw forms do not use the grid.
    const Env text = {{"FAIRLOG_LABELS", c.labels}, {"FAIRLOG_PAPER", c.paper}};
    EXPECT_NO_THROW(ReadPrinterSettings(From(text), "/nonexistent")) << c.labels;
  }
}

TEST(PrinterSettings, LabelsAreColumnsRowsSizeMarginsAndGaps) {
  // Seven items: the last is the gap across, and the gap down left out counts as 0. Blanks around
  // an item are ignored.
  const Env env = {{"FAIRLOG_LABELS", " 2, 7 ,3.9,1.5, 0.3,0.2 ,0.1"}};
  const LabelSheet s = ReadPrinterSettings(From(env), "/nonexistent").labels;
  EXPECT_EQ(s.PerSheet(), 14);
  EXPECT_DOUBLE_EQ(s.width, 3.9);
  EXPECT_DOUBLE_EQ(s.left, 0.3);
  EXPECT_DOUBLE_EQ(s.top, 0.2);
  EXPECT_DOUBLE_EQ(s.gapAcross, 0.1);
  EXPECT_DOUBLE_EQ(s.gapDown, 0);

  // The README's example of a sheet measured by hand fits its paper.
  const auto measured = ParseLabels("3,7,2.755,1.669,0,0.004");
  ASSERT_TRUE(measured);
  // No problem is reported as an empty result. Across, 3 x 2.755 = 8.265 in stays within 8.268;
  // down, 0.004 + 7 x 1.669 = 11.687 in stays within A4's 11.693.
  EXPECT_FALSE(LabelSheetProblem(*measured, A4Paper()));
}

// Asks the C library for the locale's paper category alone and frees the handle at once. The
// locale of the process is not changed.
bool LocaleInstalled(const char* name) {
  locale_t l = ::newlocale(LC_PAPER_MASK, name, static_cast<locale_t>(nullptr));
  if (l == static_cast<locale_t>(nullptr)) return false;
  ::freelocale(l);
  return true;
}

// The order is FAIRLOG_PAPER, PAPERSIZE, the file, the locale, then Letter. A source naming an
// unknown paper is passed over, so "legal" in the file lets the locale speak. Among the locale
// variables LC_ALL beats LC_PAPER, which beats LANG.
TEST(PrinterSettings, PaperFromTheFirstSourceThatNamesOne) {
  test::TempFolder dir;
  const std::string a4File = dir.PathOf("a4"), letterFile = dir.PathOf("letter"), otherFile = dir.PathOf("other");
  // The comment line, the empty line and the indent check that the reader skips them before it
  // finds the name.
  test::WriteFile(a4File, "# the system's paper\n\n  a4\n");
  test::WriteFile(letterFile, "letter\n");
  test::WriteFile(otherFile, "legal\n");
  const bool german = LocaleInstalled("de_DE.UTF-8");
  const struct {
    Env env;
    std::string file;
    const char* paper;
  } cases[] = {
      {{}, "/nonexistent", "Letter"},
      {{{"FAIRLOG_PAPER", "A4"}, {"PAPERSIZE", "letter"}}, letterFile, "A4"},
      {{{"PAPERSIZE", "a4"}}, letterFile, "A4"},
      {{{"PAPERSIZE", "legal"}}, a4File, "A4"},  // a paper the suite has not: the next source
      {{}, a4File, "A4"},
      {{{"LC_PAPER", "de_DE.UTF-8"}}, letterFile, "Letter"},
      {{{"LC_PAPER", "de_DE.UTF-8"}}, otherFile, german ? "A4" : "Letter"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_PAPER", "C"}}, "/nonexistent", "Letter"},
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_PAPER", "C"}}, "/nonexistent", german ? "A4" : "Letter"},
      {{{"LC_ALL", "C.UTF-8"}}, "/nonexistent", "Letter"},  // glibc's A4 of the C locale says nothing
      {{{"LANG", "xx_NO.SUCH"}}, "/nonexistent", "Letter"},
  };
  for (const auto& c : cases) {
    const Paper p = ReadPrinterSettings(From(c.env), c.file).paper;
    EXPECT_EQ(p.name, c.paper) << c.file;
  }
  // At 72 points to the inch, A4's 210 x 297 mm come to about 595.3 x 841.9 points.
  EXPECT_NEAR(A4Paper().width * 72, 595.3, 0.1);
  EXPECT_NEAR(A4Paper().height * 72, 841.9, 0.1);
  // Skipping comes last so that the rows which do not need the locale have been checked by then.
  if (!german) GTEST_SKIP() << "de_DE.UTF-8 is not installed; the locale's paper went untried";
}

}  // namespace
}  // namespace fairlog
