// Scorbox1's start-up and main menu on the in-memory console.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>

#include "support/golden_screen.h"
#include "support/main_fixture.h"

namespace fairlog {
namespace {

using test::Row;

// Plays a script of keys through the whole main program and checks the screens it showed. A test
// first queues the script on term: Type, Press and Paste add input, Elapse lets a wait run out,
// and Snap keeps the screen as it is at that point. Run then plays it to the program's end, so
// each script closes with a key that leaves the menu. The checks afterwards read the kept screens,
// the bell count and the names of the programs started.
class MainMenuTest : public test::MainProgramTest {
 protected:
  void Run() { p.Run(); }
  MainProgram& program = p;
};

TEST_F(MainMenuTest, StartUpShowsTheWelcomeBoxAndTheCountThenTheMenu) {
  test::WriteLeague(folder + "/LeagData.Ran", test::NumberedLeague(12));
  // The first Snap catches the welcome box before any wait has run out, the second the menu
  // afterwards.
  term.Snap().Elapse().Elapse().Snap().Type("8");
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  test::ExpectScreen(term.snaps[0], "welcome_12_records");
  test::ExpectScreen(term.snaps[1], "main_menu_12_records");
  EXPECT_EQ(Row(con, 1), "");  // ending clears the screen
}

TEST_F(MainMenuTest, AKeyDuringThePauseEndsItWithoutActing) {
  // At the menu an 8 would end the program before the Snap. That the menu is still there to be
  // kept shows the key was used up by the pause.
  term.Type("8").Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  test::ExpectScreen(term.snaps[0], "main_menu_no_records");
}

TEST_F(MainMenuTest, LettersShownButNotListedAreWrongKeys) {
  term.Elapse();
  // The message waits for a key, and the 1 answers it. Three bells in all mean that only the wrong
  // keys ring.
  for (const char* key : {"v", "c", "Z"}) term.Type(key).Snap().Type("1");
  term.Type("x");
  Run();
  ASSERT_EQ(term.snaps.size(), 3u);
  for (const auto& s : term.snaps) test::ExpectScreen(s, "main_menu_wrong_number");
  EXPECT_EQ(term.bells, 3);
  EXPECT_EQ(starter.started, "");
}

TEST_F(MainMenuTest, AnExtendedKeyWithoutAScanCodeIsAWrongKey) {
  term.Elapse().Press(Key::Other()).Snap().Press(Key::Other()).Type("x");  // F1, then Ctrl-Left
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  test::ExpectScreen(term.snaps[0], "main_menu_wrong_number");
  // Two such keys but one bell: the second only answers the message.
  EXPECT_EQ(term.bells, 1);
}

TEST_F(MainMenuTest, APasteOnlyRingsTheBell) {
  // Typed, these keys would open the score browser and then end the program.
  term.Elapse().Paste("3\rSMI\r8").Snap().Type("x");
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  test::ExpectScreen(term.snaps[0], "main_menu_no_records");
  // One bell for the paste as a whole, not one for each of its seven characters.
  EXPECT_EQ(term.bells, 1);
}

TEST_F(MainMenuTest, HandOverKeysCloseTheFileAndStartTheirPrograms) {
  term.Elapse();
  for (const char* key : {"5", "j", "6", "7"}) term.Type(key).Snap().Type(" ");
  term.Type("8");
  Run();
  // Both 5 and j lead to Scorprn1, hence the name twice.
  EXPECT_EQ(starter.started, "Scorprn1;Scorprn1;Scorsrt1;Scordoc1;");
  ASSERT_EQ(term.snaps.size(), 4u);
  for (const auto& s : term.snaps) test::ExpectScreen(s, "main_menu_not_started");
  EXPECT_TRUE(program.state.file.IsOpen() == false);
}

TEST_F(MainMenuTest, APrinterSettingThePrintingProgramsRefuseIsShownAndTheMenuStays) {
  // Stands in for the real environment, so the test neither depends on it nor changes it; other
  // names read as unset.
  program.environment = [](const char* name) -> const char* {
    return std::string_view(name) == "FAIRLOG_PAPER" ? "legal" : nullptr;
  };
  term.Elapse();
  for (const char* key : {"5", "j", "6"}) term.Type(key).Snap().Type(" ");
  term.Type("7").Type(" ").Type("8");
  Run();
  // Only 7 gets as far as the starter. For 5, j and 6 the paper setting is refused before their
  // program is started.
  EXPECT_EQ(starter.started, "Scordoc1;");
  ASSERT_GE(term.snaps.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(Row(term.snaps[i], 22).find("FAIRLOG_PAPER=legal: the paper is letter or a4"), std::string::npos)
        << Row(term.snaps[i], 22);
  EXPECT_TRUE(program.state.file.IsOpen() == false);
}

TEST_F(MainMenuTest, ANewLeagueNamesItsFolderBelowTheNoRecordsLine) {
  term.Snap().Elapse().Type("8");
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_EQ(Row(term.snaps[0], 18), "                     There are no records in the data file");
  const std::string line = "A new league is started in " + folder;
  // The folder's length varies from run to run, so the centring is worked out here; an odd blank
  // goes to the right.
  EXPECT_EQ(Row(term.snaps[0], 19), std::string((80 - line.size()) / 2, ' ') + line);
}

TEST_F(MainMenuTest, AnEmptyDataFileIsNoNewLeague) {
  test::WriteLeague(folder + "/LeagData.Ran", {});
  term.Snap().Elapse().Type("8");
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  // The file exists but holds no records, so row 19 stays empty: a new league means a missing
  // file.
  EXPECT_EQ(Row(term.snaps[0], 19), "");
}

TEST(NewLeagueLine, CutAtItsStartToEndBeforeColumn80InCp437) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  // é becomes its code page 437 byte, 0x82, and €, which that page lacks, a question mark.
  EXPECT_EQ(NewLeagueLine("/srv/caf\xc3\xa9/\xe2\x82\xac"), "A new league is started in /srv/caf\x82/?");
  const std::string deep = "/home/" + std::string(60, 'd') + "/league-2026";
  const std::string line = NewLeagueLine(deep);
  EXPECT_EQ(line.size(), 79u);
  // The 27 characters of text, three dots and the last 49 of the folder's 78 make 79.
  EXPECT_EQ(line, "A new league is started in ..." + deep.substr(deep.size() - 49));
  // 27 characters of text and 52 of folder make exactly 79.
  EXPECT_EQ(NewLeagueLine("/" + std::string(51, 'x')).size(), 79u);  // just fits, not cut
  EXPECT_EQ(NewLeagueLine("/" + std::string(51, 'x')).find("..."), std::string::npos);
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_CTYPE, "C");
}

TEST_F(MainMenuTest, DataFileIsCreatedAtStartUp) {
  term.Elapse().Press(keys::Esc);
  Run();
  EXPECT_TRUE(std::filesystem::exists(folder + "/LeagData.Ran"));
}

}  // namespace
}  // namespace fairlog
