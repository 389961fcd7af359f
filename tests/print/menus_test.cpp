// The print program's start-up, its two menus with their wrong keys, the
// help pages and the hand-over to the other programs.
#include "print_fixture.h"

#include "platform/files.h"

namespace fairlog::test {
namespace {

class MenuTest : public PrintTest {
 protected:
  void SetUp() override { League({MakeGolfer("ADAMS"), MakeGolfer("BAKER")}); }
};

TEST_F(MenuTest, ProgramMenuShowsTheCountAndTheSixChoices) {
  term.Snap().Press(keys::Esc);
  Run();
  const ScreenBuffer& s = term.snaps.at(0);
  EXPECT_EQ(At(s, 2, 23, 36), " F A I R L O G  P R I N T  M E N U  ");
  EXPECT_EQ(Row(s, 4), "║        There are currently 2 records in the file.                            ║");
  EXPECT_EQ(At(s, 5, 17, 48), "Enter a Selection (1 - 7) or press <Esc> to quit");
  EXPECT_EQ(At(s, 6, 2, 78), std::string(78, '='));
  EXPECT_EQ(At(s, 9, 10, 62), "2 - (B>rowse score records, print a Hcap card, print a record.");
  EXPECT_EQ(At(s, 13, 10, 18), "6 - <X>it Program.");
  EXPECT_EQ(At(s, 14, 2, 78), std::string(78, '='));
  EXPECT_EQ(Row(con, 1), "");  // Esc ends with the screen cleared
  EXPECT_FALSE(program.state.file.IsOpen());
}

TEST_F(MenuTest, OnlyTheListedKeysActInEitherCase) {
  struct Case {
    std::string key;
    bool ends;
  };
  const Case cases[] = {{"x", true}, {"X", true}, {"6", true}, {"j", false}, {"J", false},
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
      EXPECT_EQ(Row(t.snaps.at(0), 22), std::string(19, ' ') + TrimRight(kWrongNumber))
          << c.key;
    }
    EXPECT_EQ(run.starter.started, "") << c.key;
  }
}

TEST_F(MenuTest, PrintMenuKeysAndItsWrongKey) {
  Config("\"TITLE\",1,2,3,4\r\n");
  term.Type("1").Snap().Type("9").Snap().Type("5");  // a wrong key, then one not acted on
  term.Type("C").Snap().Press(keys::Esc);           // C starts the shotgun schedule; Esc backs out
  term.Snap().Type("6").Snap().Press(keys::Esc);    // 6 is back on the program menu
  Run();
  ASSERT_EQ(term.snaps.size(), 5u);
  const ScreenBuffer& menu = term.snaps[0];
  EXPECT_EQ(At(menu, 2, 24, 33), "   G O L F  P R I N T  M E N U   ");
  EXPECT_EQ(At(menu, 4, 17, 48), "Enter a Selection (1 - 6) or press <Esc> to quit");
  EXPECT_EQ(At(menu, 5, 10, 46), "1 - Print a list of score data on all players.");
  EXPECT_EQ(At(menu, 10, 10, 22), "6 - Exit to Main Menu.");
  EXPECT_EQ(At(menu, 11, 2, 78), std::string(78, '='));
  EXPECT_EQ(At(menu, 14, 10, 50), "To print individual data records or handicap cards");
  EXPECT_EQ(At(menu, 15, 10, 47), "select from the Browse option in the main menu.");
  EXPECT_NE(Row(term.snaps[1], 22).find("Wrong Number !"), std::string::npos);
  EXPECT_NE(Row(term.snaps[2], 2).find("P R I N T  S H O T G U N  S T A R T"), std::string::npos);
  EXPECT_NE(Row(term.snaps[3], 2).find("G O L F  P R I N T  M E N U"), std::string::npos);
  EXPECT_NE(Row(term.snaps[4], 2).find("F A I R L O G  P R I N T  M E N U"), std::string::npos);
  EXPECT_EQ(term.bells, 1);
  EXPECT_EQ(printer.output, "");
}

TEST_F(MenuTest, EscOnThePrintMenuReturnsToTheProgramMenu) {
  term.Type("1").Press(keys::Esc).Snap().Press(keys::Esc);
  Run();
  EXPECT_NE(Row(term.snaps.at(0), 2).find("F A I R L O G  P R I N T  M E N U"), std::string::npos);
}

TEST_F(MenuTest, FourHelpPagesEachLeftByAnyKeyEscIncluded) {
  term.Type("h");
  for (int page = 0; page < 4; ++page) term.Snap().Press(keys::Esc);
  term.Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 5u);
  const auto& one = term.snaps[0];
  const auto& two = term.snaps[1];
  const auto& three = term.snaps[2];
  const auto& four = term.snaps[3];
  EXPECT_NE(Row(one, 2).find(" O N  L I N E  H E L P  P A G E  O N E "), std::string::npos);
  EXPECT_EQ(At(one, 6, 3, 46), "3 - <C>all Sort by Handicap Routines(Kesthc1).");
  EXPECT_EQ(At(one, 10, 3, 67), PadTo("7 - <X>it Program.", 67));
  EXPECT_EQ(At(one, 11, 3, 77), std::string(77, '='));  // 78 wide, the last one over the frame
  EXPECT_EQ(At(one, 11, 80, 1), "=");
  EXPECT_EQ(Row(one, 21), "  Press Enter or CR to continue.");
  EXPECT_EQ(At(one, 20, 1, 2), "╚═");  // pages that stay off row 20 keep the frame
  EXPECT_EQ(Row(three, 20).substr(0, 3), "╚");

  EXPECT_NE(Row(two, 2).find(" O N  L I N E  H E L P  P A G E  T W O"), std::string::npos);
  EXPECT_EQ(At(two, 9, 3, 67), PadTo("6 - Exit to Main Menu.", 67));
  EXPECT_EQ(Row(two, 20), "  Option #5 does the same for shotgun starts, i.e. starts on every tee up");
  EXPECT_EQ(Row(two, 23), "  Press Enter or CR to continue.");

  EXPECT_EQ(Row(three, 6), "║               FRIDAY AFTERNOON MEN'S HANDICAP Handicap                       ║");
  EXPECT_EQ(At(three, 11, 3, 72), "| TIME  |Tee |  Player#1    |    Player#2   |    Player#3   | Player#4 |");
  EXPECT_EQ(At(three, 13, 3, 72), "| 700   | 1  | D Tully      | G Marsh       | L Quill       | C Archer |");
  EXPECT_EQ(At(three, 15, 3, 73), std::string(72, '=') + " ");
  EXPECT_EQ(Row(three, 18), "║ Press Enter or CR to continue.                                               ║");

  EXPECT_NE(Row(four, 2).find("O N  L I N E  H E L P  P A G E  F O U R"), std::string::npos);
  EXPECT_EQ(At(four, 7, 3, 31), "| KIT BARLOW               |/ \\");
  EXPECT_EQ(At(four, 15, 3, 31), "|  107  100  102  104  103 |\\ /");
  EXPECT_EQ(Row(four, 20), "  space left over. The print routine is spaced to compensate for the creep");
  EXPECT_EQ(Row(four, 23), "  Press Enter or CR to continue.");

  EXPECT_NE(Row(term.snaps[4], 2).find("F A I R L O G  P R I N T  M E N U"), std::string::npos);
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
    EXPECT_NE(Row(t.snaps[0], 22).find(recording.failure), std::string::npos) << Dump(t.snaps[0]);
    EXPECT_NE(Row(t.snaps[0], 23).find(" Press any key to continue "), std::string::npos);
    // The league was opened again and the key after the box was not acted on.
    EXPECT_NE(Row(t.snaps[1], 4).find("There are currently 2 records in the file."), std::string::npos);
    EXPECT_TRUE(t.ScriptDone());
  }
}

TEST_F(PrintTest, EmptyFolderStartsWithNoRecordsAndBrowseFindsNothing) {
  term.Snap().Type("2");
  Line("1").Snap().Type("2");
  Line("").Type("x").Snap().Press(keys::Esc);
  Run();
  EXPECT_NE(Row(term.snaps.at(0), 4).find("There are currently 0 records in the file."), std::string::npos);
  // "1" leaves the browse at once; an empty entry gives its message first.
  EXPECT_NE(Row(term.snaps.at(1), 2).find("F A I R L O G  P R I N T"), std::string::npos);
  EXPECT_NE(Row(term.snaps.at(2), 2).find("F A I R L O G  P R I N T"), std::string::npos);
  EXPECT_EQ(term.tones, 1);
  EXPECT_TRUE(std::filesystem::exists(folder + "/LeagData.Ran"));
}

TEST_F(MenuTest, BrowseStartsOnePastTheLastGolfer) {
  term.Press(keys::Esc);
  Run();
  EXPECT_EQ(program.state.browsePosition, 3);
}

TEST_F(PrintTest, APurgeThatCannotBeRecoveredEndsTheProgramBeforeTheFileIsOpened) {
  WriteFile(folder + "/GolfDele.DAT", "");
  term.Snap().Type("x");  // the box's key
  EXPECT_THROW(program.Run(), FileError);  // the program ends, naming the file
  EXPECT_NE(Row(term.snaps.at(0), 22), "");
  EXPECT_FALSE(std::filesystem::exists(folder + "/LeagData.Ran"));
  EXPECT_FALSE(program.state.file.IsOpen());
}

}  // namespace
}  // namespace fairlog::test
