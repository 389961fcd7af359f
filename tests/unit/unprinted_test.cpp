// A report that cannot be printed is never lost: saved whole under
// Unprinted/ (else the user's state folder) in the form it was made for,
// with the command's own reason kept for the message.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>

#include "printer/printer.h"
#include "support/temp_folder.h"
#include "support/test_doubles.h"
#include "support/tmux_harness.h"

namespace fairlog {
namespace {

namespace fs = std::filesystem;

// Drives a SystemPrinter into failing and checks what the caller is told and which file is left
// behind. The fixture gives each test its own temporary folder and a clock set to one moment, so
// the names of saved reports can be written out in full. A test builds settings for a destination
// that must fail, then Print sends one line, ends the report and hands back the details carried by
// the exception. The last test goes round Print, since it expects a different exception.
class UnprintedTest : public ::testing::Test {
 protected:
  PrinterSettings Settings(const std::string& destination, std::optional<PrintForm> form = std::nullopt) {
    PrinterSettings s;
    s.destination = destination;
    s.form = form;
    s.unprintedFolder = dir.PathOf("Unprinted");
    return s;
  }
  // A command that says why on its standard error and fails, as lp does.
  std::string Lp(const std::string& said, int status) {
    // The status is part of the script's name, so a second call with the same status in one test
    // overwrites the first script.
    const std::string path = dir.PathOf("lp" + std::to_string(status));
    // The message comes before the input is read. The cat then takes in the whole report, so the
    // failure seen is the exit status and not a broken pipe.
    test::WriteFile(path, "#!/bin/sh\n" + said + "\ncat >/dev/null\nexit " + std::to_string(status) + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }
  ReportNotPrinted::Details Print(SystemPrinter& printer, const std::string& kind = "roster") {
    printer.UseClock(clock);
    // Two bytes above 127 show whether a saved form was converted to UTF-8 or kept as code page
    // 437.
    printer.Line(
        "ROSTER OF \x8F"
        "STR\x99M");
    try {
      printer.EndReport(kind);
    } catch (const ReportNotPrinted& e) {
      return e.details;
    }
    // Reached when EndReport throws nothing. The failure doesn't stop the test, so empty details
    // go back to the caller.
    ADD_FAILURE() << "printed";
    return {};
  }
  test::TempFolder dir;
  FakeClock clock{{2026, 12, 24, 10, 42, 7, 0}};
};

TEST_F(UnprintedTest, AFailedCommandGivesItsStatusAndFirstLineAndTheWholePdfIsSaved) {
  const std::string lp = Lp("echo 'lp: The printer or class does not exist.' >&2\necho 'second line' >&2", 1);
  SystemPrinter printer(Settings("|" + lp + " -d q"));
  const auto first = Print(printer);
  EXPECT_EQ(first.destination, "|" + lp + " -d q");
  EXPECT_EQ(first.reason, "the command ended with status 1: lp: The printer or class does not exist.");
  EXPECT_EQ(first.savedAs, dir.PathOf("Unprinted/2026-12-24_104207-roster.pdf"));
  const std::string pdf = test::ReadFile(first.savedAs);
  // The PDF header at the very start and the end marker in the last 16 bytes show that the file
  // was not cut short.
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF", pdf.size() - 16), std::string::npos);
  // The same second again: a name of its own.
  EXPECT_EQ(Print(printer).savedAs, dir.PathOf("Unprinted/2026-12-24_104207-roster-2.pdf"));
  // Another kind in the same second is no clash, so it gets no number.
  EXPECT_EQ(Print(printer, "cards").savedAs, dir.PathOf("Unprinted/2026-12-24_104207-cards.pdf"));
  // Nothing but the saved reports in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.PathOf("Unprinted")), fs::directory_iterator()), 3);
}

TEST_F(UnprintedTest, EachKindOfFailureSavesTheReportInTheFormItWasMadeFor) {
  test::WriteFile(dir.PathOf("notafont"), "text");
  PrinterSettings badFont = Settings(dir.PathOf("out.pdf"));
  badFont.font = dir.PathOf("notafont");
  // A path through a plain file fails even for root, which a folder without write permission would
  // not.
  test::WriteFile(dir.PathOf("plain"), "a file where a folder would be");
  const struct {
    PrinterSettings settings;
    std::string reason;
    std::string ending;
  } cases[] = {
      {Settings(dir.PathOf("plain/out.txt")), "cannot open: Not a directory", ".txt"},
      {Settings(dir.PathOf("plain/out.prn")), "cannot open: Not a directory", ".prn"},
      {Settings(dir.PathOf("plain/out.pdf")), "cannot write: Not a directory", ".pdf"},
      {Settings(dir.PathOf("plain/gone/out.pdf")), "cannot make the folder " + dir.PathOf("plain/gone"), ".pdf"},
      {Settings("|/no/such/lp"), "the command /no/such/lp could not be started: No such file or directory", ".pdf"},
      {Settings("|" + Lp("", 3), PrintForm::Raw), "the command ended with status 3", ".prn"},
      // A font that fails leaves the report as text.
      {badFont, "cannot make the PDF: the font " + dir.PathOf("notafont") + " cannot be loaded", ".txt"},
  };
  // Numbers the kinds kind1 to kind7 in table order. The two content checks after the loop rely on
  // that order: kind2 is the .prn case, kind7 the bad font.
  int n = 0;
  for (const auto& c : cases) {
    SystemPrinter printer(c.settings);
    const auto d = Print(printer, "kind" + std::to_string(++n));
    // Only the start of the reason is compared, so more text may follow it.
    EXPECT_EQ(d.reason.rfind(c.reason, 0), 0u) << d.reason;
    EXPECT_EQ(d.savedAs, dir.PathOf("Unprinted/2026-12-24_104207-kind" + std::to_string(n) + c.ending));
    EXPECT_TRUE(test::FileExists(d.savedAs)) << d.savedAs;
  }
  // The text form is UTF-8 with a bare newline, while the raw form below keeps the original bytes
  // and ends in CR LF.
  EXPECT_EQ(test::ReadFile(dir.PathOf("Unprinted/2026-12-24_104207-kind7.txt")), "ROSTER OF \u00C5STR\u00D6M\n");
  EXPECT_EQ(test::ReadFile(dir.PathOf("Unprinted/2026-12-24_104207-kind2.prn")), "ROSTER OF \x8FSTR\x99M\r\n");
}

TEST_F(UnprintedTest, ALeagueThatCannotTakeItSavesItInTheStateFolderElseSaysWhy) {
  test::WriteFile(dir.PathOf("Unprinted"), "a file where the folder would be");
  const char* saved = std::getenv("XDG_STATE_HOME");
  // Copied at once, because the setenv calls below may invalidate the pointer getenv gave.
  const std::string before = saved ? saved : "";
  ::setenv("XDG_STATE_HOME", dir.PathOf("state").c_str(), 1);
  test::WriteFile(dir.PathOf("plain"), "a file where a folder would be");
  SystemPrinter printer(Settings(dir.PathOf("plain/out.txt")));
  const auto d = Print(printer);
  EXPECT_EQ(d.savedAs, dir.PathOf("state/fairlog/2026-12-24_104207-roster.txt"));
  EXPECT_EQ(d.saveProblem, "");
  test::WriteFile(dir.PathOf("state2"), "");
  ::setenv("XDG_STATE_HOME", dir.PathOf("state2").c_str(), 1);
  // Now both folders are blocked by plain files, so nothing is saved and the problem reported
  // starts with the first folder tried.
  const auto lost = Print(printer);
  EXPECT_EQ(lost.savedAs, "");
  EXPECT_EQ(lost.saveProblem.rfind(dir.PathOf("Unprinted") + ": ", 0), 0u) << lost.saveProblem;
  if (saved)
    ::setenv("XDG_STATE_HOME", before.c_str(), 1);
  else
    ::unsetenv("XDG_STATE_HOME");
}

TEST_F(UnprintedTest, ACommandThatSaysMuchBeforeItReadsIsHeardWithoutAWait) {
  // A megabyte on its standard error first, then it fails.
  const std::string lp = Lp("yes xxxxxxxx | head -c 1048576 >&2", 2);
  SystemPrinter printer(Settings("|" + lp, PrintForm::Raw));
  const auto d = Print(printer);
  EXPECT_EQ(d.reason.rfind("the command ended with status 2: xxxx", 0), 0u) << d.reason.substr(0, 80);
  EXPECT_LT(d.reason.size(), 4200u);
}

TEST_F(UnprintedTest, WithoutAFolderForThemTheFailureIsThrownAsBefore) {
  test::WriteFile(dir.PathOf("plain"), "a file where a folder would be");
  PrinterSettings s = Settings(dir.PathOf("plain/out.txt"));
  // An empty folder name turns saving off, the state folder included.
  s.unprintedFolder.clear();
  SystemPrinter printer(s);
  printer.Line("x");
  try {
    printer.EndReport();
    ADD_FAILURE();
  } catch (const ReportNotPrinted&) {
    ADD_FAILURE() << "saved";
  } catch (const PrinterError& e) {
    EXPECT_EQ(std::string(e.what()), "printer " + s.destination + ": cannot open: Not a directory");
  }
  EXPECT_FALSE(test::FileExists(dir.PathOf("Unprinted")));
}

}  // namespace
}  // namespace fairlog
