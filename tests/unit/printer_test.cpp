// The printer destinations and the printed column rule.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

#include "printer/printer.h"
#include "support/temp_folder.h"
#include "support/test_doubles.h"
#include "support/tmux_harness.h"

namespace fairlog {
namespace {

class PrinterTest : public ::testing::Test {
 protected:
  test::TempFolder dir;
  // Initialised from dir, so it must stay declared after it: members are built in the order of
  // declaration.
  std::string folder = dir.Path();
};

// The old line must survive, since the file is appended to. The bytes before ROSTER are ESC N 6,
// the printer's command to skip six lines at the perforation.
TEST_F(PrinterTest, FileDestinationAppendsLinesEndedByCrLfAndRawBytes) {
  const std::string path = folder + "/out.prn";
  test::WriteFile(path, "old\r\n");
  {
    // The block ends the printer's life before the file is read, so the check also covers what its
    // destructor does with the unfinished report.
    SystemPrinter printer(path);
    printer.SkipOverPerforation(6);
    printer.Line("ROSTER");
    printer.EndReport();
    printer.Line("second");  // a report the program never ended is not sent in part
  }
  EXPECT_EQ(test::ReadFile(path), "old\r\n\x1bN\x06ROSTER\r\n");
}

TEST_F(PrinterTest, PipeDestinationGetsTheSameBytesWithoutAShell) {
  const std::string path = folder + "/piped; echo injected";
  PrinterSettings raw;
  raw.destination = "|dd status=none of=" + folder + "/piped.txt";
  raw.form = PrintForm::Raw;  // as for a queue that takes the printer's own stream
  SystemPrinter printer(raw);
  printer.Line("A;B $(x) `y`");
  printer.EndReport();
  // The printer is still alive here, so EndReport itself must have waited for the command to
  // finish writing.
  EXPECT_EQ(test::ReadFile(folder + "/piped.txt"), "A;B $(x) `y`\r\n");
}

TEST_F(PrinterTest, APipeCommandIsSplitIntoWordsAndNoShellEverSeesThem) {
  // SAVER keeps its arguments, one a line, and what it was sent.
  const std::string saver = folder + "/SAVER";
  // The quoted "$@" keeps each argument whole, so the args file shows exactly where the command
  // line was split.
  test::WriteFile(saver, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + folder + "/args\"\ncat > \"" +
                             folder + "/got\"\n");
  ::chmod(saver.c_str(), 0755);
  const std::filesystem::path before = std::filesystem::current_path();
  // A relative name such as pwned would be made in the current folder, so the test moves into its
  // own and goes back before checking both places.
  std::filesystem::current_path(folder);  // where a shell would make the file
  {
    PrinterSettings raw;
    raw.destination = "|" + saver + " out; touch pwned";
    raw.form = PrintForm::Raw;
    SystemPrinter printer(raw);
    printer.Line("ROSTER");
    printer.EndReport();
  }
  std::filesystem::current_path(before);
  // Words are split at blanks alone: the semicolon stays part of "out;" and touch arrives as a
  // plain argument.
  EXPECT_EQ(test::ReadFile(folder + "/args"), "out;\ntouch\npwned\n");
  EXPECT_EQ(test::ReadFile(folder + "/got"), "ROSTER\r\n");
  EXPECT_FALSE(test::FileExists(folder + "/pwned"));
  EXPECT_FALSE(test::FileExists(before.string() + "/pwned"));
}

TEST_F(PrinterTest, FailuresNameTheDestination) {
  test::WriteFile(folder + "/plain", "a file, not a folder");
  SystemPrinter belowAFile(folder + "/plain/dir/out.txt");
  try {
    // "plain" is a file, so the folder below it cannot be made. Both calls are inside the try, so
    // the test does not fix which of them reports it.
    belowAFile.Line("x");
    belowAFile.EndReport();
    FAIL();
  } catch (const PrinterError& e) {
    EXPECT_NE(std::string(e.what()).find(folder + "/plain/dir/out.txt"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("cannot make the folder " + folder + "/plain/dir: Not a directory"),
              std::string::npos)
        << e.what();
  }
  // This command starts properly but exits with status 1, so EndReport has to look at the exit
  // status. The absent command below must be told apart from it by its message.
  SystemPrinter failing("|false");
  failing.Line("x");
  EXPECT_THROW(failing.EndReport(), PrinterError);
  SystemPrinter absent("|fairlog-no-such-command");
  try {
    absent.Line("x");
    absent.EndReport();
    FAIL();
  } catch (const PrinterError& e) {
    EXPECT_NE(std::string(e.what()).find("could not be started"), std::string::npos);
  }
}

TEST(PrintWriter, TextAtAColumnIsPaddedOrGoesToTheNextLine) {
  MemoryPrinter printer;
  PrintWriter w(printer);
  // Columns count from 1. Tab(5) writes four blanks and AB fills columns 5 and 6, so Tab(7) adds
  // nothing. Tab(3) lies behind the cursor: it ends the line and pads the new one with two blanks
  // before D.
  w.Tab(5).Text("AB").Tab(7).Text("C").Tab(3).Text("D").EndLine();
  w.Tab(1).Text("E").EndLine();
  printer.EndReport();
  EXPECT_EQ(printer.output, "    ABC\r\n  D\r\nE\r\n");  // C lands just after AB, at column 7
}

}  // namespace
}  // namespace fairlog
