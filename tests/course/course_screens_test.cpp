// The course statistics menu, its entry screens and its view screens.
#include "course/main_fixture.h"
#include "main/screens.h"
#include "support/golden_screen.h"

namespace fairlog::test {
namespace {

const char* const kQuarryOak[] = {"Quarry Oak", "73.5", "72.5", "71.2", "124", "116", "113", "72", "71", "70"};
const std::string kQuarryOakLine =
    "\"Quarry Oak\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n";

class CourseScreens : public MainScreenTest {
 protected:
  void SetUp() override { p.ClaimLeague(); }  // the writer's lock, as the program holds it
  void TypeAnswers(const char* const (&answers)[10]) {
    for (const char* a : answers) term.Type(a).Press(keys::Enter);
  }
  void Run() { CourseStatsMenu(p); }
};

TEST_F(CourseScreens, MenuListsItsFiveItemsAndReturnsOnEscOrFive) {
  for (const char* leave : {"\x1b", "5"}) {
    term.Snap().Type(leave);
    Run();
  }
  ASSERT_EQ(term.snaps.size(), 2u);
  // As first drawn: the clock is written only once the menu waits.
  for (const ScreenBuffer& menu : term.snaps) ExpectScreen(menu, "course_menu");
}

TEST_F(CourseScreens, WrongKeyBeepsAndTheNextKeyIsNotActedOn) {
  term.Type("6").Snap().Type("1").Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  ExpectScreen(term.snaps[0], "course_menu_wrong_number");
  EXPECT_EQ(term.bells, 1);
  // "1" only ended the wait: the menu is back, not the entry screen, and the
  // message stays until a screen clears it.
  ExpectScreen(term.snaps[1], "course_menu_wrong_number");
  EXPECT_FALSE(FileExists(p.PathOf(kHomeCourseFile)));
}

TEST_F(CourseScreens, HomeEntryAsksTheTenPromptsAndWritesTheFile) {
  term.Type("1");
  TypeAnswers(kQuarryOak);
  term.Type("y").Press(keys::Enter).Snap().Press(keys::Enter).Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  ExpectScreen(term.snaps[0], "home_entry_quarry_oak");
  EXPECT_EQ(Bytes(kHomeCourseFile), kQuarryOakLine);
  // Back on the menu with the work area and the messages cleared.
  ExpectScreen(term.snaps[1], "course_menu_back");
}

TEST_F(CourseScreens, AwayEntryHasItsOwnTextsAndEmptyAnswersAreEmptyFields) {
  term.Type("3");
  const char* const answers[] = {"Pine Hills", "", "", "", "", "", "", "", "", "70"};
  TypeAnswers(answers);
  term.Type("Y").Press(keys::Enter).Snap().Press(keys::Enter).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  ExpectScreen(term.snaps[0], "away_entry_pine_hills");
  EXPECT_EQ(Bytes(kAwayCourseFile), "\"Pine Hills\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"70\"\r\n");
  EXPECT_FALSE(FileExists(p.PathOf(kHomeCourseFile)));
}

TEST_F(CourseScreens, AnswerNWritesNothingAndStillWaitsForAKey) {
  struct Case {
    const char* key;
    const char* file;
    const char* screen;  // the home screen shows no continue line after "n", the away screen does
  };
  for (const Case c :
       {Case{"1", kHomeCourseFile, "home_entry_answer_n"}, Case{"3", kAwayCourseFile, "away_entry_answer_n"}}) {
    WriteFile(p.PathOf(c.file), kQuarryOakLine);
    term.snaps.clear();
    term.bells = 0;
    term.Type(c.key);
    TypeAnswers({"Other", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    // "x" must be taken by the screen's wait; the menu would beep at it.
    term.Type("n").Press(keys::Enter).Snap().Type("x").Press(keys::Esc);
    Run();
    ASSERT_EQ(term.snaps.size(), 1u);
    ExpectScreen(term.snaps[0], c.screen);
    EXPECT_EQ(term.bells, 0) << c.key;
    EXPECT_EQ(Bytes(c.file), kQuarryOakLine) << c.key;
  }
}

// Esc answers the question no at once, even after a Y typed on its line.
TEST_F(CourseScreens, EscAtTheQuestionWritesNothing) {
  for (const char* key : {"1", "3"}) {
    const std::string file = std::string(key) == "1" ? kHomeCourseFile : kAwayCourseFile;
    WriteFile(p.PathOf(file), kQuarryOakLine);
    term.bells = 0;
    term.Type(key);
    TypeAnswers({"Other", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    term.Type("y").Press(keys::Esc).Type("x").Press(keys::Esc);
    Run();
    EXPECT_TRUE(term.ScriptDone()) << key;
    EXPECT_EQ(term.bells, 0) << key;
    EXPECT_EQ(Bytes(file), kQuarryOakLine) << key;
  }
}

TEST_F(CourseScreens, CommaOrQuoteInAnAnswerIsRefusedAndAskedAgain) {
  term.Type("1").Type("Oak, Quarry").Press(keys::Enter).Snap();
  term.Type("Quarry \"Oak\"").Press(keys::Enter).Snap();
  TypeAnswers(kQuarryOak);
  term.Type("Y").Press(keys::Enter).Press(keys::Enter).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  for (const auto& s : term.snaps) ExpectScreen(s, "home_entry_redo_from_start");
  EXPECT_EQ(Bytes(kHomeCourseFile), kQuarryOakLine);
}

TEST_F(CourseScreens, AFileThatCannotBeWrittenIsNamedAndNothingIsClaimed) {
  std::filesystem::create_directory(p.PathOf(kHomeCourseFile));
  std::filesystem::create_directories(p.PathOf("Backups/1993-07-04_080000"));  // the day's backup is made
  term.Type("1");
  TypeAnswers(kQuarryOak);
  term.Type("Y").Press(keys::Enter).Snap().Press(keys::Enter).Snap().Press(keys::Enter).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_NE(Row(term.snaps[0], 22).find(std::string(kHomeCourseFile) + ": Is a directory"), std::string::npos)
      << Dump(term.snaps[0]);
  // The answers stay, without the lines that say the file was written.
  ExpectScreen(term.snaps[1], "home_entry_not_written");
  EXPECT_TRUE(std::filesystem::is_empty(p.PathOf(kHomeCourseFile)));
}

TEST_F(CourseScreens, EnteringTheAwayCourseTwiceKeepsOnlyTheSecond) {
  for (const char* name : {"First Away", "Second Away"}) {
    term.Type("3");
    TypeAnswers({name, "70.1", "69.5", "68", "120", "118", "112", "72", "72", "71"});
    term.Type("Y").Press(keys::Enter).Press(keys::Enter);
  }
  term.Press(keys::Esc);
  Run();
  EXPECT_EQ(Bytes(kAwayCourseFile),
            "\"Second Away\",\"70.1\",\"69.5\",\"68\",\"120\",\"118\",\"112\",\"72\",\"72\",\"71\"\r\n");
}

TEST_F(CourseScreens, ViewHomeShowsTheFieldsInTheirColumns) {
  WriteFile(p.PathOf(kHomeCourseFile),
            "\"  Quarry Oak  \",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n");
  term.Type("2").Snap().Press(keys::Enter).Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  ExpectScreen(term.snaps[0], "view_home_quarry_oak");
  EXPECT_EQ(p.state.homeCourseName, "  Quarry Oak  ");
  ExpectScreen(term.snaps[1], "course_menu_back");
}

TEST_F(CourseScreens, ALongNameContinuesTheRowOnTheNext) {
  // Up to 32 characters the fields follow on the name's row; a longer name
  // has the row to itself and the fields go on the next.
  struct Case {
    std::string name;
    const char* screen;
  };
  for (const Case& c :
       {Case{std::string(32, 'N'), "view_away_name_32"}, Case{std::string(33, 'N'), "view_away_name_33"},
        Case{"Royal and Ancient Golf Club of the Far Hills", "view_away_name_44"}}) {
    term.snaps.clear();
    WriteFile(p.PathOf(kAwayCourseFile),
              "\"" + c.name + "\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n");
    term.Type("4").Snap().Press(keys::Enter).Press(keys::Esc);
    Run();
    ASSERT_EQ(term.snaps.size(), 1u);
    ExpectScreen(term.snaps[0], c.screen);
  }
}

TEST_F(CourseScreens, ViewOfAMissingFileShowsEmptyFields) {
  term.Type("2").Snap().Press(keys::Enter).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  ExpectScreen(term.snaps[0], "view_home_missing_file");
  EXPECT_FALSE(FileExists(p.PathOf(kHomeCourseFile)));
}

}  // namespace
}  // namespace fairlog::test
