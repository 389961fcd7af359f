// Scordoc1 in a real terminal: the topic menu, a whole topic with the screens
// that scroll, and the hand-over to Scorbox1 and back.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "screen/screen.h"
#include "support/tmux_harness.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

// Waits until row (1-based) reads text, trailing blanks aside.
bool WaitForRow(const TmuxSession& t, int row, const std::string& text) {
  // The steady clock keeps the ten seconds right even if the system time is changed meanwhile. The
  // loop tests after its body, so the pane is read at least once.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    if (TrimRight(t.Screen()[static_cast<std::size_t>(row - 1)]) == text) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// The golden copy of a screen, shared with the in-memory screen tests.
std::vector<std::string> Golden(const std::string& name) {
  // A file that cannot be opened gives an empty list, not an error.
  std::ifstream in(std::string(FAIRLOG_SOURCE_DIR) + "/tests/help/golden/" + name + ".txt");
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

// Waits until the whole pane reads as the golden copy.
bool WaitForScreen(const TmuxSession& t, const std::vector<std::string>& golden) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    std::vector<std::string> rows = t.Screen();
    // Only the pane is trimmed, so the golden files themselves must have no trailing blanks.
    for (auto& r : rows) r = TrimRight(r);
    // Cuts or pads the pane to the length of the golden copy; an empty copy would therefore match
    // any screen.
    rows.resize(golden.size());
    if (rows == golden) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

const std::string kGoOn = "Press Enter or CR to continue.";

TEST(HelpEndToEnd, TopicSevenToItsEndThenEightHandsOverToTheMainMenu) {
  TmuxSession t;
  t.Start("Scordoc1");
  ASSERT_TRUE(t.WaitFor("Welcome to Fairlog Help")) << t.ScreenText();
  // The 7 has to wait for the menu, because a key that comes during the welcome pause only ends
  // the pause.
  ASSERT_TRUE(t.WaitFor("7 - Help for viewing Golf and personnel records.")) << t.ScreenText();
  t.Keys({"7"});

  ASSERT_TRUE(WaitForRow(t, 24, kGoOn)) << t.ScreenText();
  EXPECT_EQ(TrimRight(t.Screen()[1]), "                EXAMPLE OF BROWSE SCORE RECORDS SCREEN");
  // The box character takes three bytes in UTF-8, hence substr(0, 3) for one cell.
  EXPECT_EQ(t.Screen()[22].substr(0, 3), "╚");

  // Screen 2 writes its last line on row 25: the rule of row 1 scrolls away.
  t.Keys({"Enter"});
  // Waits for a row found on the new screen only. The prompt is no use here: it already stands on
  // row 24 from screen 1 and stands there again after the scroll, so the wait could end on the old
  // screen.
  ASSERT_TRUE(WaitForRow(t, 1, "                 <PgUp> = Previous Record, <PgDn> = Next Record.")) << t.ScreenText();
  auto rows = t.Screen();
  EXPECT_EQ(TrimRight(rows[4]), "USE OF BROWSE OPTION---");
  EXPECT_EQ(TrimRight(rows[23]), kGoOn);
  // The scroll lifted the prompt from row 25 to row 24 and left the bottom row blank.
  EXPECT_EQ(TrimRight(rows[24]), "");

  t.Keys({"Escape"});  // goes on like any other key
  ASSERT_TRUE(WaitForRow(t, 2, "If course rating or slope is to be entered for the home course and")) << t.ScreenText();

  // Screen 4 scrolls too: its frame head starts on row 1.
  t.Keys({"a"});
  ASSERT_TRUE(WaitForRow(t, 2, "║  12/14/91  ║     B R O W S E  P E R S  R E C O R D S        ║  05:02:33    ║"))
      << t.ScreenText();
  // rows still holds screen 2, so the pane is read again.
  rows = t.Screen();
  EXPECT_EQ(rows[0].substr(0, 3), "╔");
  EXPECT_EQ(TrimRight(rows[23]), kGoOn);
  EXPECT_EQ(TrimRight(rows[24]), "");

  t.Keys({"Space"});
  ASSERT_TRUE(WaitForRow(t, 4, "     The records are displayed in the Browse screen in alphabetical order"))
      << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("8 - Return to Main Module, (Scorbox1)")) << t.ScreenText();

  t.Keys({"8"});
  ASSERT_TRUE(t.WaitFor("There are currently 0 records in the file")) << t.ScreenText();
  EXPECT_NE(t.ScreenText().find("F A I R L O G"), std::string::npos);
  // On this menu 8 ends the program, while on the help menu it started Scorbox1.
  t.Keys({"8"});
  EXPECT_TRUE(t.WaitForExit());
}

TEST(HelpEndToEnd, EveryTopicShowsInTheTerminalAsInItsGoldenCopy) {
  TmuxSession t;
  t.Start("Scordoc1");
  ASSERT_TRUE(WaitForScreen(t, Golden("menu"))) << t.ScreenText();
  // The screen counts must agree with the golden files and with the TopicCase values of the
  // in-memory test. One too few would leave the topic open when the menu is expected.
  const struct {
    const char* key;
    int screens;
  } topics[] = {{"2", 2}, {"3", 1}, {"4", 5}, {"5", 4}, {"6", 1}, {"7", 5}};
  for (const auto& topic : topics) {
    t.Keys({topic.key});
    for (int s = 1; s <= topic.screens; ++s) {
      const std::string name = std::string("topic") + topic.key + "_screen" + std::to_string(s);
      // Stops on a missing or short golden file, which WaitForScreen would compare in part or not
      // at all.
      ASSERT_EQ(Golden(name).size(), 25u) << name;
      ASSERT_TRUE(WaitForScreen(t, Golden(name))) << name << "\n" << t.ScreenText();
      t.Keys({"Enter"});
    }
    // The next topic key may be sent only once the menu is back; on a help screen it would count
    // as the key that goes on.
    ASSERT_TRUE(WaitForScreen(t, Golden("menu"))) << t.ScreenText();
  }
  t.Keys({"9"});
  EXPECT_TRUE(t.WaitForExit());
}

TEST(HelpEndToEnd, SevenOnTheMainMenuStartsHelpAndLowerCaseXEndsIt) {
  TmuxSession t;
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 0 records in the file")) << t.ScreenText();
  t.Keys({"7"});
  ASSERT_TRUE(t.WaitFor("Welcome to Fairlog Help")) << t.ScreenText();
  // Waits until the welcome pause is over, or the x would be used up in ending it.
  ASSERT_TRUE(t.WaitFor("F A I R L O G  H E L P")) << t.ScreenText();
  t.Keys({"x"});
  EXPECT_TRUE(t.WaitForExit());
}

}  // namespace
}  // namespace fairlog::test
