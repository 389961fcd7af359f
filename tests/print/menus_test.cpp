// The print program's start-up, its two menus with their wrong keys, the
// help pages and the hand-over to the other programs.
#include "print_fixture.h"

#include "support/test_doubles.h"
#include "system/files.h"

namespace fairlog::test {
namespace {

class MenuTest : public PrintTest {
 protected:
  void SetUp() override { League({MakeGolfer("ADAMS"), MakeGolfer("BAKER")}); }
};

TEST_F(MenuTest, ProgramMenuShowsTheCountAndTheSixChoices) {
  term.Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  ExpectScreen(term.snaps[0], "screens/program_menu");
  EXPECT_EQ(Row(con, 1), "");  // Esc ends with the screen cleared
  EXPECT_FALSE(program.state.file.IsOpen());
}

TEST_F(MenuTest, OnlyTheListedKeysActInEitherCase) {
  struct Case {
    std::string key;
    bool ends;
  };
  const Case cases[] = {{"x", true},  {"X", true},  {"6", true},  {"j", false}, {"J", false},
                        {"b", false}, {"c", false}, {"r", false}, {"7", false}, {"0", false}};
  for (const Case& c : cases) {
    Session run(folder, clock, printer);
    MemoryTerminal& t = run.term;
    t.Type(c.key);
    if (!c.ends) t.Snap().Type("1").Press(keys::Esc);  // the key after the message is not acted on
    run.program.Run();
    EXPECT_TRUE(t.ScriptDone()) << c.key;
    EXPECT_EQ(t.bells, c.ends ? 0 : 1) << c.key;
    if (!c.ends) {
      ASSERT_EQ(t.snaps.size(), 1u) << c.key;
      ExpectScreen(t.snaps[0], "screens/program_menu_wrong_number");
    }
    EXPECT_EQ(run.starter.started, "") << c.key;
  }
}

TEST_F(MenuTest, APrinterThatCannotTakeReportsIsNamedOnBothMenus) {
  printer.problem = "printer PRINTER.TXT: cannot be written: Read-only file system";
  term.Snap().Type("1").Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  ExpectScreen(term.snaps[0], "screens/program_menu_printer_problem");
  ExpectScreen(term.snaps[1], "screens/print_menu_printer_problem");

  // A long reason is broken at a blank; past two rows it is cut short.
  printer.problem = "printer /media/usb-stick/club/printouts/" + std::string(60, 'x') +
                    "/PRINTER.TXT: cannot be written: No such file or directory";
  Session run(folder, clock, printer);
  run.term.Snap().Press(keys::Esc);
  run.program.Run();
  ASSERT_EQ(run.term.snaps.size(), 1u);
  ExpectScreen(run.term.snaps[0], "screens/program_menu_long_printer_problem");
}

TEST_F(MenuTest, PrintMenuKeysAndItsWrongKey) {
  Config("\"TITLE\",1,2,3,4\r\n");
  term.Type("1").Snap().Type("9").Snap().Type("5");  // a wrong key, then one not acted on
  term.Type("C").Snap().Press(keys::Esc);            // C starts the shotgun schedule; Esc backs out
  term.Snap().Type("6").Snap().Press(keys::Esc);     // 6 is back on the program menu
  Run();
  ASSERT_EQ(term.snaps.size(), 5u);
  ExpectScreen(term.snaps[0], "screens/print_menu");
  ExpectScreen(term.snaps[1], "screens/print_menu_wrong_number");
  ExpectScreen(term.snaps[2], "screens/shotgun_schedule_start");
  ExpectScreen(term.snaps[3], "screens/print_menu");
  ExpectScreen(term.snaps[4], "screens/program_menu");
  EXPECT_EQ(term.bells, 1);
  EXPECT_EQ(printer.output, "");
}

TEST_F(MenuTest, EscOnThePrintMenuReturnsToTheProgramMenu) {
  term.Type("1").Press(keys::Esc).Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  ExpectScreen(term.snaps[0], "screens/program_menu");
}

TEST_F(MenuTest, FourHelpPagesEachLeftByAnyKeyEscIncluded) {
  term.Type("h");
  for (int page = 0; page < 4; ++page) term.Snap().Press(keys::Esc);
  term.Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 5u);
  // Page one's rule is 78 wide, the last "=" over the frame; the pages that
  // stay off row 20 keep the frame's bottom line.
  for (std::size_t page = 0; page < 4; ++page)
    ExpectScreen(term.snaps[page], "screens/help_page_" + std::to_string(page + 1));
  ExpectScreen(term.snaps[4], "screens/program_menu");
}

TEST_F(MenuTest, HandOverStartsTheOtherProgramOrSaysWhyNotAndCarriesOn) {
  struct Case {
    std::string key;
    std::string program;
  };
  for (const Case& c : {Case{"3", "Scorsrt1;"}, Case{"4", "Scorbox1;"}}) {
    Session run(folder, clock, printer);
    MemoryTerminal& t = run.term;
    RecordingStarter& recording = run.starter;
    recording.failure = "Program " + c.program.substr(0, 8) + " was not found";
    t.Type(c.key).Snap().Type("x").Snap().Press(keys::Esc);
    run.program.Run();
    EXPECT_EQ(recording.started, c.program);
    ASSERT_EQ(t.snaps.size(), 2u);
    ExpectScreen(t.snaps[0], "screens/not_started_" + c.program.substr(0, 8));
    // The league was opened again and the key after the box was not acted on.
    ExpectScreen(t.snaps[1], "screens/program_menu");
    EXPECT_TRUE(t.ScriptDone());
  }
}

TEST_F(PrintTest, EmptyFolderStartsWithNoRecordsAndBrowseFindsNothing) {
  term.Snap().Type("2");
  Line("1").Snap().Type("2");
  Line("").Type("x").Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 3u);
  ExpectScreen(term.snaps[0], "screens/program_menu_no_records");
  // "1" leaves the browse at once; an empty entry gives its message first.
  ExpectScreen(term.snaps[1], "screens/program_menu_no_records");
  ExpectScreen(term.snaps[2], "screens/program_menu_no_records");
  EXPECT_EQ(term.tones, 1);
  EXPECT_FALSE(std::filesystem::exists(folder + "/LeagData.Ran"));  // a reader makes none
}

TEST_F(MenuTest, BrowseStartsOnePastTheLastGolfer) {
  term.Press(keys::Esc);
  Run();
  EXPECT_EQ(program.state.browsePosition, 3);
}

TEST_F(PrintTest, APurgeThatCannotBeRecoveredEndsTheProgramBeforeTheFileIsOpened) {
  WriteFile(folder + "/GolfDele.DAT", "");
  term.Snap().Type("x");                   // the box's key
  EXPECT_THROW(program.Run(), FileError);  // the program ends, naming the file
  EXPECT_NE(Row(term.snaps.at(0), 22), "");
  EXPECT_FALSE(std::filesystem::exists(folder + "/LeagData.Ran"));
  EXPECT_FALSE(program.state.file.IsOpen());
}

}  // namespace
}  // namespace fairlog::test
