// Scorbox1's start-up and main menu on the in-memory console.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/main_fixture.h"

namespace fairlog {
namespace {

using test::Row;

class MainMenuTest : public test::MainProgramTest {
 protected:
  void Run() { p.Run(); }
  MainProgram& program = p;
};

TEST_F(MainMenuTest, StartUpShowsTheWelcomeBoxAndTheCountThenTheMenu) {
  test::WriteLeague(folder + "/LeagData.Ran", test::NumberedLeague(12));
  term.Snap().Elapse().Elapse().Snap().Type("8");
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  const auto& welcome = term.snaps[0];
  EXPECT_EQ(test::At(welcome, 12, 32, 18), "Welcome to Fairlog");
  EXPECT_EQ(test::At(welcome, 8, 18, 1), "█");
  EXPECT_EQ(test::Row(welcome, 18), "                    12 records have been sorted and Indexed");
  const auto& menu = term.snaps[1];
  EXPECT_EQ(test::At(menu, 2, 30, 21), "    F A I R L O G    ");
  EXPECT_EQ(test::At(menu, 4, 20, 42), "There are currently 12 records in the file");
  EXPECT_EQ(test::At(menu, 5, 15, 51), "Enter a Selection (1 - 8)  or <Letter> of selection");
  EXPECT_EQ(test::At(menu, 6, 30, 22), "Or press <Esc> to quit");
  EXPECT_EQ(test::At(menu, 7, 2, 78), std::string(78, '='));
  const std::string items[] = {
      "1 - Set and View Course parameters.",
      "2 - <P>ut a new golfer into data record.",
      "3 - <B>rowse, Delete, Correct Scores, Add Scores.",
      "4 - <V)iew, Edit or Delete Personnel and golf data records.",
      "5 - <J>ump to print menu.(Scorprn1)",
      "6 - <C>all Sort Handicap Routines.(Scorsrt1)",
      "7 - Go to HELP Module.",
      "8 - <X>it Program.",
  };
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(test::At(menu, 8 + i, 2, 78), std::string(5, ' ') + items[i] + std::string(73 - items[i].size(), ' '));
  EXPECT_EQ(test::Row(menu, 21), "  Execute Option #1 on initial entry of data into program or change in");
  EXPECT_EQ(test::Row(menu, 22), "  home course. This is essential to establish a home course handicap.");
  EXPECT_EQ(test::At(menu, 2, 6, 8), "07/04/93");
  EXPECT_EQ(Row(con, 1), "");  // ending clears the screen
}

TEST_F(MainMenuTest, AKeyDuringThePauseEndsItWithoutActing) {
  term.Type("8").Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_EQ(test::At(term.snaps[0], 4, 20, 41), "There are currently 0 records in the file");
}

TEST_F(MainMenuTest, LettersShownButNotListedAreWrongKeys) {
  term.Elapse();
  for (const char* key : {"v", "c", "Z"}) term.Type(key).Snap().Type("1");
  term.Type("x");
  Run();
  ASSERT_EQ(term.snaps.size(), 3u);
  for (const auto& s : term.snaps)
    EXPECT_EQ(test::At(s, 22, 20, 42), " Wrong Number ! Press any key to continue ");
  EXPECT_EQ(term.bells, 3);
  EXPECT_EQ(starter.started, "");
}

TEST_F(MainMenuTest, HandOverKeysCloseTheFileAndStartTheirPrograms) {
  term.Elapse();
  for (const char* key : {"5", "j", "6", "7"}) term.Type(key).Snap().Type(" ");
  term.Type("8");
  Run();
  EXPECT_EQ(starter.started, "Scorprn1;Scorprn1;Scorsrt1;Scordoc1;");
  ASSERT_EQ(term.snaps.size(), 4u);
  EXPECT_EQ(test::At(term.snaps[0], 22, 30, 21), "not started in a test");
  EXPECT_TRUE(program.state.file.IsOpen() == false);
}

TEST_F(MainMenuTest, DataFileIsCreatedAtStartUp) {
  term.Elapse().Press(keys::Esc);
  Run();
  EXPECT_TRUE(std::filesystem::exists(folder + "/LeagData.Ran"));
}

}  // namespace
}  // namespace fairlog
