// Scorprn1 in a real terminal: reached from Scorbox1, printing the roster and
// one card to the printer destination, handing back; and a pipe destination
// that gets the same bytes as a file.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "records/course_stats.h"
#include "support/e2e_steps.h"
#include "support/league_files.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// Foxley is written before Adams on purpose for the checks below: the roster lists Adams first,
// and the browse calls Foxley record 2 of 2.
void MakeLeague(const TmuxSession& t) {
  WriteLeague(t.PathOf("LeagData.Ran"), {MakeGolfer("FOXLEY", "Foxley", "Dan", 'W', 12.4f, {{7043, 80, 70.3f, 125.0f}}),
                                         MakeGolfer("ADAMS", "Adams", "Al", 'B', 5.3f, {{7043, 84, 72.1f, 130.0f}})});
  CourseStats home;
  home.fields = {"Willow Run", "72.1", "70.3", "68.2", "130", "125", "118", "72", "72", "72"};
  WriteCourseFile(t.PathOf("HoCseDat.Seq"), home);
  WriteCourseFile(t.PathOf("AwCseDat.Seq"), home);
}

// The card's date is the real one, with the month first, so it has to be worked out at run time.
// The roster's date is a fixed text in the expected page.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  char buf[16];
  std::strftime(buf, sizeof buf, "%m-%d-%Y", std::localtime(&now));
  return buf;
}

TEST(PrintEndToEnd, FromTheMainProgramPrintRosterAndCardThenHandBack) {
  TmuxSession t;
  MakeLeague(t);
  // A full path, so both programs of this test mean the same file whatever folder they run in.
  const std::string printed = t.PathOf("printer.out");
  t.Start("Scorbox1", {"FAIRLOG_PRINTER=" + printed});
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
  // The 5 hands over from the main program to the print program. The count of 2 records on its
  // menu shows that it found the same league.
  t.Keys({"5"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor("There are currently 2 records in the file.")) << t.ScreenText();

  PrintRoster(t);

  PrintCard(t, "fox", "Record #: 2 of 2");

  // The 4 hands back to the main program, whose own menu must come up again before 8 quits it.
  t.Keys({"4"});
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
  t.Keys({"8"});
  ASSERT_TRUE(t.WaitForExit()) << t.ScreenText();

  const std::string rule(78, '=');
  // The whole file is compared, so the card has to follow the roster directly, with nothing
  // between them and nothing lost from the first report. Foxley has one score of 80, and the other
  // 19 places of the four rows print as 0.
  const std::string expected =
      rule + "\r\n" + std::string(19, ' ') + " * * * MEN'S LEAGUE * * * \r\n" + std::string(78, '-') + "\r\n" +
      " LIST DATE :10/21/91\r\n" + rule + "\r\n" +
      " LAST           FIRST       TEE             TOTAL        HOME        USGA\r\n" +
      " NAME           NAME        TYPE            SCORES       HCAP        INDEX\r\n" + rule + "\r\n" +
      "Adams            Al         BLUE               1          6           5.3\r\n" +
      "Foxley           Dan        WHITE              1          14         12.4\r\n" + rule + "\r\n" +
      " DAN FOXLEY\r\n" + " DATE: " + Today() + " TEE: W\r\n" + " HOME HANDICAP: --> 14 \r\n" +
      " USGA INDEX:    --> 12.4\r\n" + " ***** S C O R E S *****\r\n" + " 80  0  0  0  0 \r\n" + " 0  0  0  0  0 \r\n" +
      " 0  0  0  0  0 \r\n" + " 0  0  0  0  0 \r\n";
  EXPECT_EQ(ReadFile(printed), expected);
}

TEST(PrintEndToEnd, APipeDestinationGetsTheSameBytesAsAFile) {
  // Each entry is put straight before the file's path, which is why the last ends in of= without a
  // blank. The empty one is the plain file that the others are measured against.
  const std::vector<std::string> destinations = {"", "|tee ", "|dd status=none of="};
  std::vector<std::string> outputs;
  for (const auto& d : destinations) {
    TmuxSession t;
    MakeLeague(t);
    const std::string printed = t.PathOf("printer.out");
    // The raw form is set for all three, since a pipe would otherwise get a PDF and could not
    // match the file.
    t.Start("Scorprn1", {"FAIRLOG_PRINTER=" + d + printed, "FAIRLOG_PRINTER_FORM=raw"});
    ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
    PrintRoster(t);
    t.Keys({"x"});
    ASSERT_TRUE(t.WaitForExit()) << t.ScreenText();
    outputs.push_back(ReadFile(printed));
  }
  // Three empty files would be equal as well, so the first must hold something.
  ASSERT_FALSE(outputs[0].empty());
  EXPECT_EQ(outputs[1], outputs[0]) << destinations[1];
  EXPECT_EQ(outputs[2], outputs[0]) << destinations[2];
}

TEST(PrintEndToEnd, APrinterThatCannotBeWrittenNamesItAndKeepsTheReportAndTheProgram) {
  TmuxSession t;
  MakeLeague(t);
  // Kept to show at the end that a failed report leaves the league's bytes alone.
  const std::string league = ReadFile(t.PathOf("LeagData.Ran"));
  // Below a file, where no folder can be made.
  WriteFile(t.PathOf("plain"), "a file, not a folder");
  // The program makes missing folders for its printer file, so a folder that is merely absent
  // would not fail. One below a plain file cannot be made.
  const std::string destination = t.PathOf("plain/folder/printer.out");
  t.Start("Scorprn1", {"FAIRLOG_PRINTER=" + destination});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  t.Keys({"1"});
  ASSERT_TRUE(t.WaitFor(kPrintMenu)) << t.ScreenText();
  t.Keys({"1"});
  ASSERT_TRUE(t.WaitFor("Input Name of your golf group:?")) << t.ScreenText();
  // The first Enter leaves the group's name blank, and the other two go on through the prompts to
  // the go-ahead.
  t.Keys({"Enter", "Enter", "Enter"});
  ASSERT_TRUE(t.WaitFor("Press <CR> to begin printing.")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("The report could not be printed")) << t.ScreenText();
  // The message names the folder that could not be made and the system's reason, so the user can
  // tell which part of the path is at fault.
  EXPECT_TRUE(t.WaitFor("cannot make the folder " + t.PathOf("plain/folder") + ":")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("Not a directory")) << t.ScreenText();
  // Enter closes the box. The print menu has to come back and both menus have to work as usual,
  // down to an exit with status 0.
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor(kPrintMenu)) << t.ScreenText();
  t.Keys({"6"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitForExit()) << t.ScreenText();
  EXPECT_EQ(t.ExitStatus(), 0);
  // The name printer.out means the raw form, and the saved copy keeps that form under the ending
  // .prn.
  EXPECT_FALSE(SavedReport(t, "roster", ".prn").empty());
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), league);
}

}  // namespace
}  // namespace fairlog::test
