// Ctrl-Z and the shell's job control, and how the programs end: the exit
// statuses and the signals a shell sees.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <string>

#include "support/league_files.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// The process the pane's shell runs in the foreground now.
int ShellsChild(int shell) {
  std::ifstream in("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) + "/children");
  int child = 0;
  in >> child;
  return child;
}

// From a shell in the pane: Scorbox1 at its entry screen with "AB" typed.
void StartAtTheEntryScreen(TmuxSession& t) {
  t.StartShell();
  ASSERT_TRUE(t.WaitFor("$")) << t.ScreenText();
  t.Type("Scorbox1");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
  t.Keys({"2"});
  ASSERT_TRUE(t.WaitFor("KeyName:"));
  t.Type("AB");
  ASSERT_TRUE(t.WaitFor("KeyName: AB"));
}

// The shell's answer to a command typed at its prompt.
void ExpectShellSays(TmuxSession& t, const std::string& command, const std::string& answer) {
  t.Type(command);
  t.Keys({"Enter"});
  EXPECT_TRUE(t.WaitFor(answer)) << command << "\n" << t.ScreenText();
}

TEST(JobControlEndToEnd, CtrlZStopsForTheShellAndFgBringsTheScreenBackExactly) {
  TmuxSession t;
  StartAtTheEntryScreen(t);
  const auto screen = t.Screen();
  const auto cursor = t.Cursor();
  const std::size_t before = t.Output().size();
  t.Keys({"C-z"});
  ASSERT_TRUE(t.WaitFor("Stopped")) << t.ScreenText();
  // The terminal is the shell's again, before the shell says anything:
  // paste mode off, the normal screen back, the cursor shown.
  const std::string given = t.Output().substr(before);
  const std::size_t shell = given.find("Stopped");
  EXPECT_LT(given.find("\x1b[?2004l"), shell);
  EXPECT_LT(given.find("\x1b[?1049l"), shell);
  EXPECT_TRUE(t.CursorVisible());
  ExpectShellSays(t, "jobs", "Scorbox1");
  t.Type("fg");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("KeyName: AB")) << t.ScreenText();
  EXPECT_EQ(t.Screen(), screen);
  EXPECT_EQ(t.Cursor(), cursor);
  EXPECT_TRUE(t.CursorVisible());
  const std::string back = t.Output();
  EXPECT_GT(back.rfind("\x1b[?2004h"), back.rfind("\x1b[?2004l"));  // paste mode on again
  t.Type("C");                                                      // and the field goes on where it was
  ASSERT_TRUE(t.WaitFor("KeyName: ABC")) << t.ScreenText();
  t.Keys({"C-c"});
  ASSERT_TRUE(t.WaitFor("$")) << t.ScreenText();
  ExpectShellSays(t, "echo status=$?", "status=130");
}

TEST(JobControlEndToEnd, CtrlZStopsTheWholeJobThatStartedTheProgram) {
  TmuxSession t;
  t.StartShell();
  ASSERT_TRUE(t.WaitFor("$")) << t.ScreenText();
  // As make run starts it: a shell of its own waits for the program.
  t.Type("sh -c 'Scorbox1; echo after=$?'");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
  t.Keys({"C-z"});
  ASSERT_TRUE(t.WaitFor("Stopped")) << t.ScreenText();
  t.Type("fg");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
  t.Keys({"8"});
  EXPECT_TRUE(t.WaitFor("after=0")) << t.ScreenText();
}

TEST(JobControlEndToEnd, ASigtstpFromOutsideStopsItTheSameWay) {
  TmuxSession t;
  StartAtTheEntryScreen(t);
  const auto screen = t.Screen();
  const int program = ShellsChild(t.PaneProcess());
  ASSERT_GT(program, 0);
  ::kill(program, SIGTSTP);
  ASSERT_TRUE(t.WaitFor("Stopped")) << t.ScreenText();
  t.Type("fg");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("KeyName: AB")) << t.ScreenText();
  EXPECT_EQ(t.Screen(), screen);
  ::kill(program, SIGTERM);
  ASSERT_TRUE(t.WaitFor("$")) << t.ScreenText();
  ExpectShellSays(t, "echo status=$?", "status=143");
}

TEST(JobControlEndToEnd, WithoutJobControlCtrlZOnlyRings) {
  TmuxSession t;
  t.Start("Scorbox1");  // under the launcher, in the session leader's own group
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit"));
  t.Keys({"C-z"});
  ASSERT_TRUE(t.WaitForBells(1));
  EXPECT_TRUE(t.Alive());
  t.Keys({"8"});
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 0);
}

TEST(ExitStatusEndToEnd, EveryWayOutOfAMenuIsZero) {
  struct Case {
    const char* program;
    const char* menu;
    const char* key;
  };
  for (const Case& c :
       {Case{"Scorbox1", "Or press <Esc> to quit", "8"}, Case{"Scorbox1", "Or press <Esc> to quit", "x"},
        Case{"Scorbox1", "Or press <Esc> to quit", "Escape"}, Case{"Scordoc1", "Enter a Selection (1 - 10)", "9"},
        Case{"Scorsrt1", "records in the file", "Escape"}}) {
    TmuxSession t;
    t.Start(c.program);
    ASSERT_TRUE(t.WaitFor(c.menu)) << c.program << "\n" << t.ScreenText();
    t.Keys({c.key});
    ASSERT_TRUE(t.WaitForExit()) << c.program << " " << c.key;
    EXPECT_EQ(t.ExitStatus(), 0) << c.program << " " << c.key;
    EXPECT_EQ(t.EndingSignal(), 0) << c.program << " " << c.key;
  }
}

TEST(ExitStatusEndToEnd, AnErrorIsOne) {
  TmuxSession t;
  WriteFile(t.PathOf("GolfDele.DAT"), "");  // a deletion's copy without the data file: hands off
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("nothing was touched")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 1);
  EXPECT_NE(t.AllText().find("Scorbox1: "), std::string::npos) << t.AllText();
}

}  // namespace
}  // namespace fairlog::test
