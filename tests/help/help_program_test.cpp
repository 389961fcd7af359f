// Scordoc1 on the in-memory console: the start-up, every help screen against
// its golden copy, the topic menu's keys and the hand-over to Scorbox1.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "help/help_program.h"
#include "support/golden_screen.h"
#include "support/memory_terminal.h"
#include "support/screen_text.h"
#include "support/test_doubles.h"
#include "system/program_start.h"
#include "terminal/console.h"

namespace fairlog {
namespace {

using test::At;
using test::ExpectScreen;
using test::Row;

class HelpProgramTest : public ::testing::Test {
 protected:
  // The start-up pause runs out, then the keys of the test follow.
  MemoryTerminal& Script() { return term.Elapse(); }
  void Run() {
    program.Run();
    EXPECT_TRUE(term.ScriptDone());
  }

  MemoryTerminal term;
  Console con{term};
  RecordingStarter starter;
  HelpProgram program{con, starter};
};

TEST_F(HelpProgramTest, StartUpShowsTheWelcomeBoxForASecondThenTheMenu) {
  term.Snap().Elapse().Snap().Type("9");
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  const ScreenBuffer& welcome = term.snaps[0];
  EXPECT_EQ(At(welcome, 12, 29, 23), "Welcome to Fairlog Help");
  EXPECT_EQ(At(welcome, 10, 20, 1) + At(welcome, 9, 19, 1) + At(welcome, 8, 18, 1) + At(welcome, 16, 63, 1), "╔░██");
  ExpectScreen(term.snaps[1], "menu");
  EXPECT_EQ(Row(con, 1), "");  // ending clears the screen
  EXPECT_EQ(starter.started, "");
}

TEST_F(HelpProgramTest, AKeyDuringThePauseEndsItAndIsNotActedOn) {
  term.Type("2").Snap().Type("x");
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  ExpectScreen(term.snaps[0], "menu");
  EXPECT_EQ(term.bells, 0);
}

struct TopicCase {
  char key;
  int screens;
};

void PrintTo(const TopicCase& c, std::ostream* os) { *os << "topic " << c.key; }

class HelpTopicTest : public HelpProgramTest, public ::testing::WithParamInterface<TopicCase> {};

// Each screen waits for a key and any key goes on, Esc as well: the topic runs
// to its last screen and the menu comes back.
TEST_P(HelpTopicTest, EveryScreenShowsAsListedAndAnyKeyGoesOn) {
  const TopicCase c = GetParam();
  const ScriptKey goOn[] = {keys::Esc, keys::Enter, "a", keys::PgDn, " "};
  Script().Type(std::string(1, c.key));
  for (int s = 0; s < c.screens; ++s) term.Snap().Press(goOn[s % 5]);
  term.Snap().Type("x");
  Run();
  ASSERT_EQ(term.snaps.size(), static_cast<std::size_t>(c.screens + 1));
  for (int s = 1; s <= c.screens; ++s)
    ExpectScreen(term.snaps[static_cast<std::size_t>(s - 1)],
                 "topic" + std::string(1, c.key) + "_screen" + std::to_string(s));
  ExpectScreen(term.snaps.back(), "menu");
  EXPECT_EQ(term.bells, 0);
}

INSTANTIATE_TEST_SUITE_P(Topics, HelpTopicTest,
                         ::testing::Values(TopicCase{'2', 2}, TopicCase{'3', 1}, TopicCase{'4', 5}, TopicCase{'5', 4},
                                           TopicCase{'6', 1}, TopicCase{'7', 5}),
                         [](const auto& param) { return std::string("Topic") + param.param.key; });

TEST_F(HelpProgramTest, TheSampleScreensShowTheirOwnDatesNotTheClock) {
  // The menu's header cells stay blank: the help key wait writes no date or time.
  Script().Snap().Type("2").Snap().Type(" ").Type(" x");
  Run();
  EXPECT_EQ(At(term.snaps[0], 2, 2, 16), std::string(16, ' '));
  EXPECT_EQ(At(term.snaps[0], 2, 64, 16), std::string(16, ' '));
  EXPECT_EQ(At(term.snaps[1], 3, 6, 8), "02/10/92");
  EXPECT_EQ(At(term.snaps[1], 3, 68, 8), "19:04:31");
}

class HelpEndTest : public HelpProgramTest, public ::testing::WithParamInterface<ScriptKey> {};

TEST_P(HelpEndTest, EndsTheProgramWithAClearScreen) {
  Script().Press(GetParam());
  Run();
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(Row(con, r), "") << "row " << r;
  EXPECT_EQ(starter.started, "");
  EXPECT_EQ(term.bells, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpEndTest, ::testing::Values("9", "X", "x", keys::Esc));

class HelpWrongKeyTest : public HelpProgramTest, public ::testing::WithParamInterface<ScriptKey> {};

// A key not on the menu beeps; the key after it is read and dropped, even a
// topic key, and the menu is drawn again.
TEST_P(HelpWrongKeyTest, BeepsAndTheNextKeyOnlyBringsTheMenuBack) {
  Script().Press(GetParam()).Snap().Type("2").Snap().Type("x");
  Run();
  EXPECT_EQ(term.bells, 1);
  ASSERT_EQ(term.snaps.size(), 2u);
  ExpectScreen(term.snaps[0], "menu");  // no message of its own
  ExpectScreen(term.snaps[1], "menu");
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpWrongKeyTest,
                         ::testing::Values("1", "0", "A", "h", keys::Enter, keys::PgDn, keys::Del));

TEST_F(HelpProgramTest, EightHandsOverToTheMainProgram) {
  starter.failure = "Program Scorbox1 was not found";
  Script().Type("8").Snap().Type(" ").Snap().Type("x");
  Run();
  EXPECT_EQ(starter.started, "Scorbox1;");
  ASSERT_EQ(term.snaps.size(), 2u);
  // Still here: the reason is shown in the boxed message, then the menu again.
  EXPECT_EQ(At(term.snaps[0], 22, 26, 30), "Program Scorbox1 was not found");
  EXPECT_EQ(At(term.snaps[0], 21, 10, 1), "┌");
  EXPECT_EQ(At(term.snaps[0], 23, 27, 27), " Press any key to continue ");
  EXPECT_EQ(term.tones, 1);
  ExpectScreen(term.snaps[1], "menu");
}

}  // namespace
}  // namespace fairlog
