// The cursor, the keys the suite has no scan code for, and pastes, in a real
// terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "support/league_files.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// The DECSCUSR sequence of a cursor shape.
std::string Shape(int n) { return "\x1b[" + std::to_string(n) + " q"; }

// A string of a terminal's terminfo entry, as tput gives it; empty when it
// has none.
std::string Capability(const std::string& term, const std::string& name) {
  std::string bytes;
  FILE* p = ::popen(("tput -T " + term + " " + name + " 2>/dev/null").c_str(), "r");
  if (p == nullptr) return bytes;
  char buf[256];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) bytes.append(buf, n);
  ::pclose(p);
  return bytes;
}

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
    const std::string out = t.Output();
    if (hasShapes) {
      // The entry's reset (Se), then the terminal's own shape, not a steady block.
      const std::string back = Capability(term, "Se") + Shape(0);
      EXPECT_EQ(out.rfind(back), out.size() - back.size()) << term;
      EXPECT_NE(out.find("\x1b[?2004l"), std::string::npos) << term;  // bracketed paste off
    } else {
      // screen's entry has neither Ss nor BE: no shape and no paste mode is sent.
      for (int shape : {0, 1, 2, 4}) EXPECT_EQ(out.find(Shape(shape)), std::string::npos) << term;
      EXPECT_EQ(out.find("\x1b[?2004"), std::string::npos) << term;
    }
    EXPECT_GT(out.rfind("\x1b[?25h"), out.rfind("\x1b[?25l")) << term;  // the cursor is left shown
  }
}

// Waits until the program has written text to the terminal (on a terminal
// that tmux does not speak, its screen cannot be read).
bool WaitForOutput(const TmuxSession& t, const std::string& text) {
  for (int i = 0; i < 500; ++i) {
    if (t.Output().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// wyse50 and adm3a give ^H to Left (kcub1); in a typed answer it still
// erases, as DEL does. Neither terminal knows bracketed paste, so its
// switch is never sent to them.
TEST(KeysEndToEnd, OnWyse50AndAdm3aCtrlHAndDelEraseInATypedAnswer) {
  const struct {
    const char* term;
    const char* erase;  // tmux's name of the key sent
  } cases[] = {{"wyse50", "C-h"}, {"wyse50", "BSpace"}, {"adm3a", "C-h"}, {"adm3a", "BSpace"}};
  for (const auto& c : cases) {
    const std::string name = std::string(c.term) + " " + c.erase;
    TmuxSession t;
    WriteLeague(t.PathOf("LeagData.Ran"), {MakeGolfer("GOLF35", "Fiveby"), MakeGolfer("GOLF37", "Sevenby")});
    t.Start("Scorbox1", {std::string("TERM=") + c.term});
    ASSERT_TRUE(WaitForOutput(t, "Or press <Esc> to quit")) << name;
    t.Keys({"3"});
    ASSERT_TRUE(WaitForOutput(t, "Key Name:")) << name;
    t.Type("GOLF37");
    t.Keys({c.erase});
    t.Type("5");
    t.Keys({"Enter"});
    // GOLF35 is shown: "GOLF375" would have found no one.
    EXPECT_TRUE(WaitForOutput(t, "FIVEBY")) << name;
    const std::string out = t.Output();
    EXPECT_EQ(out.find("SEVENBY"), std::string::npos) << name;
    EXPECT_EQ(out.find("was not Found"), std::string::npos) << name;
    EXPECT_EQ(out.find("\x1b[?2004"), std::string::npos) << name;
  }
}

// Esc typed just before O: the Esc leaves the course menu, and the O, at the
// main menu, is a key that menu does not list.
TEST(KeysEndToEnd, EscThenOAtOnceAtTheCourseMenuLeavesItAndOIsAWrongNumber) {
  for (const char* escThenKey : {"\x1bO", "\x1b["}) {
    TmuxSession t;
    t.Start("Scorbox1");
    ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
    t.Keys({"1"});
    ASSERT_TRUE(t.WaitFor("C O U R S E  S T A T S  M E N U")) << t.ScreenText();
    t.Type(escThenKey);
    ASSERT_TRUE(t.WaitFor("Wrong Number ! Press any key to continue")) << escThenKey + 1 << "\n" << t.ScreenText();
    EXPECT_NE(t.ScreenText().find("Or press <Esc> to quit"), std::string::npos) << escThenKey + 1 << "\n"
                                                                                << t.ScreenText();  // the main menu
    EXPECT_EQ(t.ScreenText().find("C O U R S E"), std::string::npos) << escThenKey + 1 << "\n" << t.ScreenText();
  }
}

// ESCDELAY as in ncurses programs: with a long wait, Esc and "[A" half a
// second apart are one key, the Up arrow, which the course menu does not
// list; with the usual wait the Esc acts alone and leaves the menu, and at
// the main menu "[" is the wrong number and "A" the key after it.
TEST(KeysEndToEnd, EscdelaySetsTheWaitAfterALoneEsc) {
  for (const bool longWait : {true, false}) {
    TmuxSession t;
    t.Start("Scorbox1", {longWait ? "ESCDELAY=3000" : "ESCDELAY="});
    ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
    t.Keys({"1"});
    ASSERT_TRUE(t.WaitFor("C O U R S E  S T A T S  M E N U")) << t.ScreenText();
    t.TypeApart("\x1b", std::chrono::milliseconds(500), "[A");
    ASSERT_TRUE(t.WaitForBells(1)) << longWait << "\n" << t.ScreenText();
    if (longWait) {
      ASSERT_TRUE(t.WaitFor("Wrong Number ! Press any key to continue")) << t.ScreenText();
      EXPECT_NE(t.ScreenText().find("C O U R S E  S T A T S  M E N U"), std::string::npos) << t.ScreenText();
    } else {
      ASSERT_TRUE(t.WaitFor("home course. This is essential")) << t.ScreenText();  // the message gone
      EXPECT_EQ(t.ScreenText().find("C O U R S E"), std::string::npos) << t.ScreenText();
    }
    EXPECT_EQ(t.Bells(), 1) << longWait;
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
