// The course statistics menu, its entry screens and its view screens.
#include "course/main_fixture.h"
#include "main/screens.h"

namespace fairlog::test {
namespace {

const char* const kQuarryOak[] = {"Quarry Oak", "73.5", "72.5", "71.2", "124", "116", "113", "72", "71", "70"};
const std::string kQuarryOakLine =
    "\"Quarry Oak\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n";

class CourseScreens : public MainScreenTest {
 protected:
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
  const ScreenBuffer& menu = term.snaps[0];
  EXPECT_EQ(At(menu, 2, 19, 43), "      C O U R S E  S T A T S  M E N U      ");
  EXPECT_EQ(At(menu, 5, 17, 48), "Enter a Selection (1 - 5) or press <Esc> to quit");
  EXPECT_EQ(At(menu, 7, 2, 78), std::string(78, '='));
  const char* const items[] = {"1 - Set HOME Course parameters.", "2 - View HOME Course parameters.",
                               "3 - Set AWAY Course parameters.", "4 - View AWAY Course parameters.",
                               "5 - Return to Main Menu."};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Row(menu, 8 + i), Cols({{1, kSide}, {7, items[i]}, {80, kSide}}));
}

TEST_F(CourseScreens, WrongKeyBeepsAndTheNextKeyIsNotActedOn) {
  term.Type("6").Snap().Type("1").Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_EQ(Row(term.snaps[0], 22), Cols({{20, " Wrong Number ! Press any key to continue "}}));
  EXPECT_EQ(term.bells, 1);
  // "1" only ended the wait: the menu is back, not the entry screen, and the
  // message stays until a screen clears it.
  EXPECT_EQ(At(term.snaps[1], 8, 7, 31), "1 - Set HOME Course parameters.");
  EXPECT_EQ(Row(term.snaps[1], 22), Row(term.snaps[0], 22));
  EXPECT_FALSE(FileExists(p.PathOf(kHomeCourseFile)));
}

TEST_F(CourseScreens, HomeEntryAsksTheTenPromptsAndWritesTheFile) {
  term.Type("1");
  TypeAnswers(kQuarryOak);
  term.Type("y").Press(keys::Enter).Snap().Press(keys::Enter).Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  const ScreenBuffer& s = term.snaps[0];
  EXPECT_EQ(At(s, 2, 20, 42), "E N T E R  H O M E  C O U R S E  S T A T S");
  EXPECT_EQ(Row(s, 4), Cols({{1, kSide}, {3, "Press Enter or <CR> if a parameter is not available."}, {80, kSide}}));
  EXPECT_EQ(At(s, 5, 3, 60), "If a course SLOPE RATING is not available, please enter 113.");
  EXPECT_EQ(At(s, 6, 3, 56), "Enter COURSE RATING as (for example), 71.4, or 72.0 etc.");
  const char* const prompts[] = {
      "Enter NAME of HOME COURSE: ? Quarry Oak",
      "Enter the BLUE TEE COURSE RATING for the HOME course: ? 73.5",
      "Enter the WHITE TEE COURSE RATING for the HOME course: ? 72.5",
      "Enter the RED TEE COURSE RATING for the HOME course: ? 71.2",
      "Enter the BLUE TEE SLOPE RATING for the HOME course: ? 124",
      "Enter the WHITE TEE SLOPE RATING for the HOME course: ? 116",
      "Enter the RED TEE SLOPE RATING for the HOME course: ? 113",
      "Enter the BLUE TEE PAR RATING for the HOME course: ? 72",
      "Enter the WHITE TEE PAR RATING for the HOME course: ? 71",
      "Enter the RED TEE PAR RATING for the HOME course: ? 70",
  };
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Row(s, 7 + i), Cols({{1, kSide}, {3, prompts[i]}, {80, kSide}}));
  EXPECT_EQ(At(s, 17, 2, 78), std::string(78, '='));
  EXPECT_EQ(Row(s, 18),
            Cols({{1, kSide}, {3, "Is the above ready to put into the Home Course Stats file?(Y or N)? y"}, {80, kSide}}));
  EXPECT_EQ(Row(s, 21), "  Any of the above information may be changed or edited by putting");
  EXPECT_EQ(Row(s, 22), "  the sequential file into a text editor and making desired changes.");
  EXPECT_EQ(Row(s, 23), "  Press Enter or CR to continue.");
  EXPECT_EQ(Bytes(kHomeCourseFile), kQuarryOakLine);
  // Back on the menu with the work area and the messages cleared.
  EXPECT_EQ(At(term.snaps[1], 8, 7, 31), "1 - Set HOME Course parameters.");
  for (int r : {14, 16, 18, 21, 22, 23}) EXPECT_EQ(Row(term.snaps[1], r), r < 20 ? "║" + std::string(78, ' ') + "║" : "") << r;
}

TEST_F(CourseScreens, AwayEntryHasItsOwnTextsAndEmptyAnswersAreEmptyFields) {
  term.Type("3");
  const char* const answers[] = {"Pine Hills", "", "", "", "", "", "", "", "", "70"};
  TypeAnswers(answers);
  term.Type("Y").Press(keys::Enter).Snap().Press(keys::Enter).Press(keys::Esc);
  Run();
  const ScreenBuffer& s = term.snaps.at(0);
  EXPECT_EQ(At(s, 2, 19, 43), "E N T E R  A W A Y  C O U R S E  S T A T S ");
  EXPECT_EQ(At(s, 4, 3, 53), "If a SLOPE RATING is not available, please enter 113.");
  EXPECT_EQ(At(s, 5, 3, 62), "Enter COURSE RATING as a 4 digit number, as 71.4, or 72.0 etc.");
  EXPECT_EQ(At(s, 6, 3, 53), "Enter PAR RATING as a 2 digit number, as 70, 71, etc.");
  EXPECT_EQ(At(s, 7, 3, 39), "Enter NAME of AWAY COURSE: ? Pine Hills");
  EXPECT_EQ(At(s, 12, 3, 56), "Enter the WHITE TEE SLOPE RATING for the AWAY course: ? ");
  EXPECT_EQ(At(s, 18, 3, 68), "Is the above ready to put into the AWAY Course Stats file?(Y or N)? ");
  EXPECT_EQ(Row(s, 23), "  Press Enter or CR to continue.");
  EXPECT_EQ(Bytes(kAwayCourseFile), "\"Pine Hills\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"70\"\r\n");
  EXPECT_FALSE(FileExists(p.PathOf(kHomeCourseFile)));
}

TEST_F(CourseScreens, AnswerNWritesNothingAndStillWaitsForAKey) {
  struct Case {
    const char* key;
    const char* file;
    const char* continueRow;  // the home screen shows no continue line after "n"
  };
  for (const Case c : {Case{"1", kHomeCourseFile, ""}, Case{"3", kAwayCourseFile, "  Press Enter or CR to continue."}}) {
    WriteFile(p.PathOf(c.file), kQuarryOakLine);
    term.snaps.clear();
    term.bells = 0;
    term.Type(c.key);
    TypeAnswers({"Other", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
    // "x" must be taken by the screen's wait; the menu would beep at it.
    term.Type("n").Press(keys::Enter).Snap().Type("x").Press(keys::Esc);
    Run();
    ASSERT_EQ(term.snaps.size(), 1u);
    EXPECT_EQ(Row(term.snaps[0], 21), "") << c.key;
    EXPECT_EQ(Row(term.snaps[0], 23), c.continueRow) << c.key;
    EXPECT_EQ(term.bells, 0) << c.key;
    EXPECT_EQ(Bytes(c.file), kQuarryOakLine) << c.key;
  }
}

TEST_F(CourseScreens, CommaOrQuoteInAnAnswerIsRefusedAndAskedAgain) {
  term.Type("1").Type("Oak, Quarry").Press(keys::Enter).Snap();
  term.Type("Quarry \"Oak\"").Press(keys::Enter).Snap();
  TypeAnswers(kQuarryOak);
  term.Type("Y").Press(keys::Enter).Press(keys::Enter).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  for (const auto& s : term.snaps) {
    EXPECT_EQ(Row(s, 24), "Redo from start");
    EXPECT_EQ(Row(s, 7), Cols({{1, kSide}, {3, "Enter NAME of HOME COURSE: ?"}, {80, kSide}}));
    EXPECT_EQ(Row(s, 8), Cols({{1, kSide}, {80, kSide}}));
  }
  EXPECT_EQ(Bytes(kHomeCourseFile), kQuarryOakLine);
}

TEST_F(CourseScreens, AFileThatCannotBeWrittenIsNamedAndNothingIsClaimed) {
  std::filesystem::create_directory(p.PathOf(kHomeCourseFile));
  term.Type("1");
  TypeAnswers(kQuarryOak);
  term.Type("Y").Press(keys::Enter).Snap().Press(keys::Enter).Snap().Press(keys::Enter).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_NE(Row(term.snaps[0], 22).find(std::string(kHomeCourseFile) + ": Is a directory"), std::string::npos)
      << Dump(term.snaps[0]);
  EXPECT_EQ(Row(term.snaps[1], 21), "");
  EXPECT_EQ(Row(term.snaps[1], 23), "");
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
  const ScreenBuffer& s = term.snaps[0];
  EXPECT_EQ(At(s, 2, 21, 39), "V I E W  H O M E  C O U R S E  D A T A ");
  EXPECT_EQ(At(s, 5, 3, 63), "Ratings, from left to right, are for BLUE, WHITE, and RED Tees.");
  EXPECT_EQ(At(s, 6, 2, 78), std::string(77, '=') + " ");
  EXPECT_EQ(Row(s, 7), Cols({{1, kSide}, {3, "   C O U R S E  N A M E   "}, {35, "|"}, {37, "COURSE RATING"}, {51, "|"},
                             {53, "SLOPE RATING"}, {65, "|"}, {67, "PAR RATING"}, {80, kSide}}));
  EXPECT_EQ(At(s, 8, 2, 77), std::string(77, '='));
  EXPECT_EQ(Row(s, 9), Cols({{1, kSide}, {3, "Quarry Oak"}, {35, "|"}, {37, "73.5"}, {42, "72.5"}, {47, "71.2"},
                             {51, "|"}, {53, "124"}, {57, "116"}, {61, "113"}, {65, "|"}, {67, "72"}, {70, "71"},
                             {73, "70"}, {75, "|"}, {80, kSide}}));
  EXPECT_EQ(Row(s, 10), Cols({{1, kSide}, {80, kSide}}));
  EXPECT_EQ(Row(s, 21), "  Press Enter or CR to continue.");
  EXPECT_EQ(p.state.homeCourseName, "  Quarry Oak  ");
  EXPECT_EQ(Row(term.snaps[1], 9), Cols({{1, kSide}, {7, "2 - View HOME Course parameters."}, {80, kSide}}));
}

TEST_F(CourseScreens, ALongNameContinuesTheRowOnTheNext) {
  struct Case {
    std::string name;
    int pipeRow;  // where the "|" of column 35 lands
  };
  for (const Case& c : {Case{std::string(32, 'N'), 9}, Case{std::string(33, 'N'), 10},
                        Case{"Royal and Ancient Golf Club of the Far Hills", 10}}) {
    term.snaps.clear();
    WriteFile(p.PathOf(kAwayCourseFile), "\"" + c.name + "\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n");
    term.Type("4").Snap().Press(keys::Enter).Press(keys::Esc);
    Run();
    const ScreenBuffer& s = term.snaps.at(0);
    EXPECT_EQ(At(s, 2, 20, 41), "  V I E W  A W A Y  C O U R S E  D A T A ");
    const std::string fields = Cols({{35, "|"}, {37, "73.5"}, {42, "72.5"}, {47, "71.2"}, {51, "|"}, {53, "124"},
                                     {57, "116"}, {61, "113"}, {65, "|"}, {67, "72"}, {70, "71"}, {73, "70"},
                                     {75, "|"}, {80, kSide}});
    if (c.pipeRow == 9) {
      EXPECT_EQ(Row(s, 9), "║ " + c.name + fields.substr(34));
    } else {
      EXPECT_EQ(Row(s, 9), Cols({{1, kSide}, {3, c.name}, {80, kSide}}));
      EXPECT_EQ(Row(s, 10), "║" + fields.substr(1));
    }
  }
}

TEST_F(CourseScreens, ViewOfAMissingFileShowsEmptyFields) {
  term.Type("2").Snap().Press(keys::Enter).Press(keys::Esc);
  Run();
  EXPECT_EQ(Row(term.snaps.at(0), 9),
            Cols({{1, kSide}, {35, "|"}, {51, "|"}, {65, "|"}, {75, "|"}, {80, kSide}}));
  EXPECT_FALSE(FileExists(p.PathOf(kHomeCourseFile)));
}

}  // namespace
}  // namespace fairlog::test
