// Scorsrt1's start-up, menu, help page, browse and hand-over on the console.
#include <filesystem>

#include "order_fixture.h"
#include "screen/screen.h"
#include "platform/files.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

class OrderScreensTest : public OrderTest {
 protected:
  void ThreeGolfers() {
    League({{"WHITE", "ANN", 12.3f}, {"FITZWILLIAMSONS", "CHRISTOPHER", -3.4f}, {"GREEN", "BO", 9.5f}});
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder + "/" + name); }
};

TEST_F(OrderScreensTest, StartUpShowsTheWelcomeBoxAndTheBuildThenTheMenu) {
  ThreeGolfers();
  term.Snap().Elapse().Elapse().Snap().Press(keys::Esc);  // the menu once its clock is written
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  const auto& welcome = term.snaps[0];
  EXPECT_EQ(At(welcome, 12, 31, 20), " Welcome to Fairlog ");
  EXPECT_EQ(At(welcome, 8, 18, 1), "█");
  EXPECT_EQ(At(welcome, 9, 19, 1), "░");
  EXPECT_EQ(Row(welcome, 18), "                    3 records have been sorted and Indexed");
  const auto& menu = term.snaps[1];
  EXPECT_EQ(At(menu, 2, 29, 23), "     F A I R L O G     ");
  EXPECT_EQ(At(menu, 4, 20, 41), "There are currently 3 records in the file");
  EXPECT_EQ(At(menu, 6, 16, 49), "Enter a Selection (1 - 6), or press <Esc> to quit");
  EXPECT_EQ(At(menu, 7, 2, 78), std::string(77, '=') + " ");
  const char* const items[] = {
      "1 - <P>rint A list of All Handicaps in Ascending order", "2 - <M>ake a list in  A B C D Handicap order.",
      "3 - <B>rowse a list of records sorted by Handicap.",    "4 - <G>o back to Main Program Module.(Scorbox1)",
      "5 - <H> ON-LINE HELP!!",                                "6 - <E>xit Program.",
  };
  for (int i = 0; i < 6; ++i) EXPECT_EQ(At(menu, 9 + i, 12, static_cast<int>(std::string(items[i]).size())), items[i]);
  EXPECT_EQ(At(menu, 2, 6, 8), "07/04/93");
  EXPECT_EQ(At(menu, 2, 68, 8), "14:05:09");
  EXPECT_EQ(Row(con, 1), "");  // Esc clears the screen and ends
  EXPECT_FALSE(program.state.file.IsOpen());
}

TEST_F(OrderScreensTest, AnAbsentDataFileIsLeftEmptyAndCountsNone) {
  term.Snap().Elapse().Snap().Type("6");
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_EQ(At(term.snaps[0], 18, 22, 37), "There are no records in the data file");
  EXPECT_EQ(At(term.snaps[1], 4, 20, 41), "There are currently 0 records in the file");
  EXPECT_EQ(ReadFile(folder + "/LeagData.Ran"), "");
  EXPECT_TRUE(Exists("LeagData.Ran"));
}

TEST_F(OrderScreensTest, WrongKeyRingsAndItsAnswerIsNotActedOn) {
  ThreeGolfers();
  AfterStartUp().Type("7").Snap().Type("1").Snap().Type("e");
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_EQ(At(term.snaps[0], 22, 20, 42), " Wrong Number ! Press any key to continue ");
  EXPECT_EQ(term.bells, 1);
  EXPECT_EQ(printer.output, "");  // the 1 only brought the menu back
  EXPECT_EQ(Row(term.snaps[1], 22), "");
  EXPECT_EQ(At(term.snaps[1], 9, 12, 8), "1 - <P>r");
}

TEST_F(OrderScreensTest, HelpPageReturnsOnAnyKey) {
  AfterStartUp().Type("h").Elapse().Snap().Type("z").Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  const auto& help = term.snaps[0];
  EXPECT_EQ(At(help, 2, 30, 22), "O N  L I N E  H E L P ");
  EXPECT_EQ(At(help, 4, 3, 31), "                d. Kesthc1.exe ");
  EXPECT_EQ(At(help, 5, 3, 61), "This option will provide lists and schedules with the players");
  EXPECT_EQ(At(help, 7, 2, 78), std::string(78, '='));
  EXPECT_EQ(At(help, 8, 3, 55), "1 - <P>rint A list of All Handicaps in Ascending order ");
  EXPECT_EQ(At(help, 11, 3, 65), "4 - <G>o back to Main Handicap Program                           ");
  EXPECT_EQ(At(help, 13, 3, 17), "6 - Exit Program.");
  EXPECT_EQ(At(help, 14, 1, 67), "║" + std::string(65, '=') + " ");
  EXPECT_EQ(At(help, 16, 3, 69), "Option #2 prints all players in four groups; A, B, C, D. by handicap.");
  EXPECT_EQ(At(help, 18, 3, 43), "Options #4, #5 and #6 are self explanatory.");
  EXPECT_EQ(Row(help, 21), "  Press Enter or CR to continue.");
  EXPECT_EQ(At(help, 2, 68, 8), "14:05:09");
  EXPECT_EQ(At(term.snaps[1], 4, 20, 19), "There are currently");  // z only returned
}

// The golfer on show: position row, handicap, last and first name.
struct Shown {
  const char* position;
  const char* handicap;
  const char* last;
};

void ExpectShown(const ScreenBuffer& s, const Shown& want) {
  EXPECT_EQ(TrimRight(At(s, 4, 2, 78)), std::string("         Record Number: ") + want.position) << Dump(s);
  EXPECT_EQ(At(s, 7, 7, 20), std::string("(1) Handicap: ") + want.handicap);
  EXPECT_EQ(At(s, 9, 7, 30), std::string("(2) Last Name: ") + want.last);
}

TEST_F(OrderScreensTest, BrowsePagesByHandicapAndWrapsAround) {
  ThreeGolfers();
  AfterStartUp().Type("b").Elapse().Snap();
  for (const auto& key : {keys::PgDn, keys::PgDn, keys::PgDn, keys::PgUp, keys::PgUp}) term.Press(key).Snap();
  term.Press(keys::Enter).Snap().Press(keys::PgUp).Type("x").Snap().Press(keys::Esc).Snap().Press(keys::Esc);
  Run();
  const Shown fitz{"1 of 3", " -3.40", "FITZWILLIAMSONS"}, green{"2 of 3", "  9.50", "GREEN          "},
      white{"3 of 3", " 12.30", "WHITE          "};
  const Shown expected[] = {fitz, green, white, fitz, white, green, fitz, fitz};
  ASSERT_EQ(term.snaps.size(), 9u);
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    ExpectShown(term.snaps[i], expected[i]);
  }
  const auto& first = term.snaps[0];
  EXPECT_EQ(At(first, 2, 20, 41), "   B R O W S E  S O R T  R E C O R D S   ");
  EXPECT_EQ(At(first, 1, 1, 1), "╔");  // the menu's frame stays
  EXPECT_EQ(At(first, 11, 7, 26), "(3) First Name: CHRISTOPHE");
  EXPECT_EQ(At(first, 21, 11, 59), " Press <PgUp> for Previous record, <PgDn> for Next record. ");
  EXPECT_EQ(At(first, 22, 24, 34), " Press <Esc> to exit to MAIN MENU.");
  EXPECT_EQ(At(first, 2, 6, 8), "07/04/93");
  EXPECT_EQ(program.state.position, 1);
  EXPECT_EQ(At(term.snaps[8], 2, 29, 23), "     F A I R L O G     ");  // Esc went back to the menu
}

TEST_F(OrderScreensTest, BrowseOfOneGolferShowsHimOnEveryPage) {
  League({{"SOLO", "HAN", 0.0f}});
  AfterStartUp().Type("3").Snap().Press(keys::PgDn).Snap().Press(keys::PgUp).Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 3u);
  for (const auto& s : term.snaps) ExpectShown(s, {"1 of 1", "  0.00", "SOLO           "});
}

TEST_F(OrderScreensTest, BrowseOfAnEmptyFileReturnsAtOnce) {
  AfterStartUp().Type("3").Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_EQ(At(term.snaps[0], 4, 20, 41), "There are currently 0 records in the file");
}

TEST_F(OrderScreensTest, HandOverThatFailsSaysWhyAndReturnsToTheMenu) {
  ThreeGolfers();
  AfterStartUp().Type("4").Snap().Type(" ").Snap().Type("g").Type(" ").Press(keys::Esc);
  Run();
  EXPECT_EQ(starter.started, "Scorbox1;Scorbox1;");
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_EQ(At(term.snaps[0], 22, 30, 21), "not started in a test");
  EXPECT_EQ(At(term.snaps[0], 23, 27, 27), " Press any key to continue ");
  EXPECT_EQ(At(term.snaps[1], 4, 20, 41), "There are currently 3 records in the file");
  EXPECT_FALSE(program.state.file.IsOpen());
}

TEST_F(OrderScreensTest, AFileOfMoreThan500GolfersIsRefused) {
  WriteLeague(folder + "/LeagData.Ran", NumberedLeague(501));
  term.Elapse().Press(keys::Esc);
  try {
    Run();
    FAIL() << "a league of 501 golfers was opened";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("LeagData.Ran"), std::string::npos) << e.what();
  }
}

TEST_F(OrderScreensTest, AStoppedPurgeIsSortedOutBeforeTheFileIsOpened) {
  ThreeGolfers();
  WriteFile(folder + "/LeagData.Bak", "old");
  term.Snap().Type(" ").Elapse().Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_EQ(At(term.snaps[0], 22, 23, 35), "A leftover LeagData.Bak was removed");
  EXPECT_FALSE(Exists("LeagData.Bak"));
  EXPECT_EQ(At(term.snaps[1], 4, 20, 41), "There are currently 3 records in the file");
}

TEST_F(OrderScreensTest, APurgeCopyWithoutTheDataFileEndsTheProgramUntouched) {
  WriteFile(folder + "/GolfDele.DAT", "copy");
  term.Snap().Type(" ");
  EXPECT_THROW(Run(), FileError);  // the program ends, naming the file
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_NE(Row(term.snaps[0], 22).find("GolfDele.DAT without LeagData.Ran"), std::string::npos);
  EXPECT_FALSE(Exists("LeagData.Ran"));
  EXPECT_EQ(ReadFile(folder + "/GolfDele.DAT"), "copy");
}

}  // namespace
}  // namespace fairlog::test
