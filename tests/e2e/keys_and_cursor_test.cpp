// The cursor, the keys the suite has no scan code for, and pastes, in a real
// terminal.
#include <gtest/gtest.h>

#include <string>

#include "support/league_files.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// The DECSCUSR sequence of a cursor shape.
std::string Shape(int n) { return "\x1b[" + std::to_string(n) + " q"; }

// Opens the entry screen of a new golfer, where KeyName waits in overtype mode.
void OpenEntryScreen(TmuxSession& t) {
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
  t.Keys({"2"});
  ASSERT_TRUE(t.WaitFor("KeyName:")) << t.ScreenText();
}

TEST(CursorEndToEnd, VisibleAtAFieldWithItsShapeWhereTheTerminalHasOne) {
  for (const char* term : {"tmux-256color", "screen"}) {
    const bool hasShapes = std::string(term) == "tmux-256color";
    TmuxSession t;
    t.Start("Scorbox1", {std::string("TERM=") + term});
    OpenEntryScreen(t);
    ASSERT_TRUE(t.CursorVisible()) << term;
    EXPECT_EQ(t.Cursor(), std::make_pair(7, 25)) << term;
    // Overtype is a block, insert the underline of the normal cursor.
    EXPECT_EQ(t.Output().find(Shape(2)) != std::string::npos, hasShapes) << term;
    t.Keys({"IC"});
    ASSERT_TRUE(t.CursorVisible()) << term;
    t.Type("A");
    ASSERT_TRUE(t.WaitFor("KeyName: A")) << term;
    EXPECT_EQ(t.Output().find(Shape(4)) != std::string::npos, hasShapes) << term;
    // Out of the entry screen and out of the program.
    t.Keys({"BSpace", "Enter"});
    ASSERT_TRUE(t.WaitFor("You MUST enter a KeyName")) << term;
    t.Keys({"Escape"});
    ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << term;
    t.Keys({"8"});
    ASSERT_TRUE(t.WaitForExit()) << term;
    EXPECT_EQ(t.ExitStatus(), 0) << term;
    // The terminal's own shape comes back, not a steady block.
    const std::string out = t.Output();
    if (hasShapes) {
      EXPECT_EQ(out.rfind(Shape(0)), out.size() - Shape(0).size()) << term;
    } else {
      for (int shape : {0, 2, 4}) EXPECT_EQ(out.find(Shape(shape)), std::string::npos) << term;
    }
    EXPECT_NE(out.find("\x1b[?2004l"), std::string::npos) << term;      // bracketed paste off
    EXPECT_GT(out.rfind("\x1b[?25h"), out.rfind("\x1b[?25l")) << term;  // the cursor is left shown
  }
}

TEST(KeysEndToEnd, FunctionAndModifiedKeysAreAnyOtherKeyAtTheMenu) {
  for (const char* key : {"F1", "C-Left", "S-Up", "M-Right", "F12"}) {
    TmuxSession t;
    t.Start("Scorbox1");
    ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << key;
    t.Keys({key});
    ASSERT_TRUE(t.WaitFor("Wrong Number ! Press any key to continue")) << key << "\n" << t.ScreenText();
    EXPECT_TRUE(t.WaitForBells(1)) << key;
    t.Keys({key});  // the key after the message is not acted on, whatever it is
    ASSERT_TRUE(t.WaitFor("home course. This is essential")) << key;
    EXPECT_EQ(t.ScreenText().find("Wrong Number"), std::string::npos) << key;
    t.Keys({"8"});
    EXPECT_TRUE(t.WaitForExit()) << key;
  }
}

TEST(KeysEndToEnd, InAFieldTheyRingAndChangeNothing) {
  TmuxSession t;
  t.Start("Scorbox1");
  OpenEntryScreen(t);
  t.Type("SMITH");
  ASSERT_TRUE(t.WaitFor("KeyName: SMITH"));
  const int before = t.Bells();
  t.Keys({"F1"});
  ASSERT_TRUE(t.WaitForBells(before + 1));
  t.Keys({"C-Left"});  // not Left: the cursor stays after the H
  ASSERT_TRUE(t.WaitForBells(before + 2));
  t.Type("S");
  ASSERT_TRUE(t.WaitFor("KeyName: SMITHS")) << t.ScreenText();
  // A sequence of twenty parameter bytes is one key too: nothing of it is typed.
  t.Type("\x1b[1;1;1;1;1;1;1;1;1;1;~");
  ASSERT_TRUE(t.WaitForBells(before + 3));
  t.Type("X");
  ASSERT_TRUE(t.WaitFor("KeyName: SMITHSX")) << t.ScreenText();
  EXPECT_EQ(t.ScreenText().find(";1"), std::string::npos) << t.ScreenText();
  EXPECT_EQ(t.ScreenText().find("~"), std::string::npos) << t.ScreenText();
}

TEST(PasteEndToEnd, AtTheMenuAPasteDoesNothingButRing) {
  TmuxSession t;
  WriteLeague(t.PathOf("LeagData.Ran"), NumberedLeague(3));
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 3 records in the file"));
  // Typed, it would open the score browser, look up SMI, and so on.
  t.Paste("3\nSMI\n8\n");
  ASSERT_TRUE(t.WaitForBells(1));
  t.Keys({"1"});  // the menu still waits for its key
  ASSERT_TRUE(t.WaitFor("C O U R S E  S T A T S  M E N U")) << t.ScreenText();
  t.Keys({"5"});
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit"));
  t.Keys({"8"});
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.Bells(), 1);
}

TEST(PasteEndToEnd, InAFieldItIsTypedUpToItsLineEndAndNeverEnters) {
  TmuxSession t;
  t.Start("Scorbox1");
  OpenEntryScreen(t);
  t.Paste("jones\n");
  ASSERT_TRUE(t.WaitFor("KeyName: jones")) << t.ScreenText();
  EXPECT_EQ(t.Cursor(), std::make_pair(7, 30));  // still in the field
  EXPECT_EQ(t.Bells(), 0);
  t.Paste("ey\nSECOND LINE\n");  // what follows the line end goes, with one bell
  ASSERT_TRUE(t.WaitFor("KeyName: jonesey")) << t.ScreenText();
  ASSERT_TRUE(t.WaitForBells(1));
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("KeyName: JONESEY")) << t.ScreenText();
  EXPECT_EQ(t.ScreenText().find("SECOND"), std::string::npos);
}

TEST(PasteEndToEnd, APasteWithoutItsEndMarkerEndsAfterASecondAndAHugeOneAt4KB) {
  TmuxSession t;
  t.Start("Scorbox1");
  OpenEntryScreen(t);
  // The start marker alone, as from a terminal that lost the end.
  t.Type("\x1b[200~abc");
  ASSERT_TRUE(t.WaitFor("KeyName: abc", std::chrono::seconds(3))) << t.ScreenText();
  t.Type("d");  // keys are keys again
  ASSERT_TRUE(t.WaitFor("KeyName: abcd")) << t.ScreenText();
  t.Keys({"Home"});
  t.Paste(std::string(6000, 'X') + "8");  // no 8 of it acts, nothing past the field is typed
  ASSERT_TRUE(t.WaitForBells(1));
  ASSERT_TRUE(t.WaitFor("KeyName: XXXXXXXXXXXXXXX")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Today's Date:")) << t.ScreenText();
  EXPECT_TRUE(t.Alive());
  EXPECT_EQ(t.Bells(), 1);
}

TEST(PasteEndToEnd, AtTheDeleteQuestionAPastedYDeletesNoOne) {
  TmuxSession t;
  WriteLeague(t.PathOf("LeagData.Ran"), {MakeGolfer("ABE", "Abbott"), MakeGolfer("DAN", "Dawson")});
  const std::string before = ReadFile(t.PathOf("LeagData.Ran"));
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 2 records in the file"));
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Key Name:"));
  t.Paste("dan");  // a key name takes it
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("<D> = Delete Record")) << t.ScreenText();
  t.Keys({"d"});
  ASSERT_TRUE(t.WaitFor("Y or N ?")) << t.ScreenText();
  t.Paste("Y\n");
  ASSERT_TRUE(t.WaitForBells(1));
  t.Type("n");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), before);
  EXPECT_FALSE(FileExists(t.PathOf("DELETED.seq")));
}

}  // namespace
}  // namespace fairlog::test
