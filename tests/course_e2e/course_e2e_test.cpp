// Scorbox1 in a real terminal: the course statistics entered from the main
// menu, written to their files and viewed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// Runs Scorbox1 in a terminal session and checks the course files it writes and the view screens
// it draws from them. SetUp stops at the course menu, where each test begins; Enter fills in an
// entry screen, BackToCourseMenu passes the pause after it, and Leave goes out through the main
// menu and waits for the program to end. Each step waits for its text before the next keys are
// sent, since keys sent early could land on the wrong screen.
class CourseEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Start("Scorbox1");
    ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
    t.Keys({"1"});
    ASSERT_TRUE(t.WaitFor("5 - Return to Main Menu.")) << t.ScreenText();
  }
  // Answers the ten prompts and the confirmation of an entry screen.
  void Enter(const std::string& menuKey, const std::string& firstPrompt, const std::vector<std::string>& answers,
             const std::string& confirm) {
    t.Keys({menuKey});
    ASSERT_TRUE(t.WaitFor(firstPrompt)) << t.ScreenText();
    for (const std::string& a : answers) {
      // An empty answer is a bare Enter, which leaves that value empty in the file.
      if (!a.empty()) t.Type(a);
      t.Keys({"Enter"});
    }
    ASSERT_TRUE(t.WaitFor("(Y or N)? ")) << t.ScreenText();
    t.Type(confirm);
    t.Keys({"Enter"});
  }
  void BackToCourseMenu() {
    ASSERT_TRUE(t.WaitFor("Press Enter or CR to continue.")) << t.ScreenText();
    t.Keys({"Enter"});
    ASSERT_TRUE(t.WaitFor("1 - Set HOME Course parameters.")) << t.ScreenText();
  }
  void Leave() {
    t.Keys({"Escape"});
    ASSERT_TRUE(t.WaitFor("There are currently 0 records in the file")) << t.ScreenText();
    t.Keys({"8"});
    EXPECT_TRUE(t.WaitForExit());
  }

  TmuxSession t;
};

TEST_F(CourseEndToEnd, HomeCourseEnteredThenViewed) {
  Enter("1", "Enter NAME of HOME COURSE: ?",
        {"Quarry Oak", "73.5", "72.5", "71.2", "124", "116", "113", "72", "71", "70"}, "y");
  ASSERT_TRUE(t.WaitFor("making desired changes.")) << t.ScreenText();
  BackToCourseMenu();
  EXPECT_EQ(ReadFile(t.PathOf("HoCseDat.Seq")),
            "\"Quarry Oak\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n");

  t.Keys({"2"});
  ASSERT_TRUE(t.WaitFor("V I E W  H O M E  C O U R S E  D A T A")) << t.ScreenText();
  const auto rows = t.Screen();
  // Rows count from 0, so this is the ninth row of the screen.
  EXPECT_EQ(rows[8], "║ Quarry Oak                      | 73.5 72.5 71.2| 124 116 113 | 72 71 70|    ║");
  BackToCourseMenu();
  Leave();
}

TEST_F(CourseEndToEnd, AwayCourseEnteredTwiceKeepsTheSecond) {
  Enter("3", "Enter NAME of AWAY COURSE: ?",
        {"First Away", "70.1", "69.5", "68", "120", "118", "112", "72", "72", "71"}, "Y");
  BackToCourseMenu();
  // A comma is refused; the name is asked again.
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Enter NAME of AWAY COURSE: ?")) << t.ScreenText();
  // The name is typed here and not through Enter, which would go straight on to the nine other
  // prompts without looking for the refusal.
  t.Type("Pine, Hills");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Redo from start")) << t.ScreenText();
  // After the name come three groups of three, and only the middle of each is given: 69, 120 and
  // 72.
  for (const char* a : {"Pine Hills", "", "69", "", "", "120", "", "", "72", ""}) {
    if (*a) t.Type(a);
    t.Keys({"Enter"});
  }
  ASSERT_TRUE(t.WaitFor("(Y or N)? ")) << t.ScreenText();
  t.Type("Y");
  t.Keys({"Enter"});
  BackToCourseMenu();
  // The values left empty stay empty and take nothing from First Away, whose 70.1 and 68 would
  // otherwise stand beside the 69.
  EXPECT_EQ(ReadFile(t.PathOf("AwCseDat.Seq")),
            "\"Pine Hills\",\"\",\"69\",\"\",\"\",\"120\",\"\",\"\",\"72\",\"\"\r\n");
  EXPECT_FALSE(FileExists(t.PathOf("HoCseDat.Seq")));

  t.Keys({"4"});
  ASSERT_TRUE(t.WaitFor("V I E W  A W A Y  C O U R S E  D A T A")) << t.ScreenText();
  // Empty values are drawn as blanks of the same width, so the column bars stay in place.
  EXPECT_EQ(t.Screen()[8], "║ Pine Hills                      |      69       |     120     |    72   |    ║");
  BackToCourseMenu();
  Leave();
}

TEST_F(CourseEndToEnd, AnsweringNLeavesNoFile) {
  Enter("1", "Enter NAME of HOME COURSE: ?", {"Quarry Oak", "", "", "", "", "", "", "", "", ""}, "n");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("1 - Set HOME Course parameters.")) << t.ScreenText();
  // All ten prompts were answered, so it is the n alone that keeps the file from being written.
  EXPECT_FALSE(FileExists(t.PathOf("HoCseDat.Seq")));
  Leave();
}

}  // namespace
}  // namespace fairlog::test
