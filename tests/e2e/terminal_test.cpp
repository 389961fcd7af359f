// The terminal layer in a real terminal: size, signals, resizes and data bytes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "support/league_files.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

TEST(TerminalEndToEnd, TooSmallATerminalEndsBeforeAnyFileIsTouched) {
  TmuxSession t;
  t.Start("Scorbox1", {}, 70, 20);
  ASSERT_TRUE(t.WaitForExit()) << t.ScreenText();
  EXPECT_NE(t.AllText().find("at least 80 columns by 25 rows; it is 70 by 20"), std::string::npos) << t.ScreenText();
  // And how to get a terminal of the right size.
  EXPECT_NE(t.AllText().find("Make the window larger: stty size shows its rows and columns."), std::string::npos)
      << t.ScreenText();
  EXPECT_NE(t.AllText().find("give it 80x26, or 80x25 with tmux set -g status off."), std::string::npos)
      << t.ScreenText();
  EXPECT_FALSE(FileExists(t.PathOf("LeagData.Ran")));
}

// What the too-small message and the manual pages tell: tmux's window is its
// terminal less the status line, whatever new-session -x and -y ask, so a
// terminal of 80x26 does with the line and one of 80x25 without it; stty
// size shows the rows a program gets. A tmux runs in the terminal of the
// test's own, as a user's runs in his.
TEST(TerminalEndToEnd, InTmuxTheStatusLineTakesARowWhateverNewSessionAsks) {
  struct Case {
    int rows;  // of the terminal tmux runs in
    const char* status;
    const char* size;  // what stty size says in tmux's window
    bool starts;
  } const cases[] = {
      {26, "on", "25 80", true},
      {25, "on", "24 80", false},
      {25, "off", "25 80", true},
      {24, "off", "24 80", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, status " + c.status);
    TmuxSession t;
    WriteFile(t.PathOf("inner.conf"), std::string("set -g status ") + c.status + "\n");
    WriteFile(
        t.PathOf("inner.sh"),
        "#!/bin/sh\nunset TMUX\nexec tmux -S \"$PWD/inner.sock\" -f \"$PWD/inner.conf\" new-session -x 80 -y 25 " +
            std::string("'stty size > size.txt; ") + TmuxSession::BinDir() + "/Scorbox1; echo status=$?; sleep 60'\n");
    ::chmod(t.PathOf("inner.sh").c_str(), 0755);
    t.StartPath(t.PathOf("inner.sh"), {}, 80, c.rows);
    if (c.starts) {
      EXPECT_TRUE(t.WaitFor("There are currently 0 records in the file")) << t.ScreenText();
    } else {
      EXPECT_TRUE(t.WaitFor("it is 80 by 24.")) << t.ScreenText();
      EXPECT_TRUE(t.WaitFor("status=1")) << t.ScreenText();
    }
    EXPECT_EQ(ReadFile(t.PathOf("size.txt")), std::string(c.size) + "\n");
    std::system(("tmux -S " + t.PathOf("inner.sock") + " kill-server 2>/dev/null").c_str());
  }
}

TEST(TerminalEndToEnd, ASessionLeavesNoFolderAndNoSocketBehind) {
  std::string folder, socket;
  {
    TmuxSession t;
    folder = t.Folder();
    socket = t.Socket();
    t.Start("Scorbox1");
    ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit"));
    EXPECT_TRUE(FileExists(socket));
  }
  EXPECT_FALSE(FileExists(folder));
  EXPECT_FALSE(FileExists(socket));
  EXPECT_FALSE(FileExists(socket.substr(0, socket.rfind('/'))));
}

TEST(TerminalEndToEnd, SignalsAndCtrlCEndTheProgramCleanly) {
  // After its clean-up the program ends by the signal itself, so that the
  // shell sees it: 128 + its number.
  struct Case {
    const char* how;
    int signal;
    int status;
  };
  for (const Case& c :
       {Case{"TERM", SIGTERM, 143}, Case{"HUP", SIGHUP, 129}, Case{"INT", SIGINT, 130}, Case{"C-c", SIGINT, 130}}) {
    const std::string how = c.how;
    TmuxSession t;
    WriteLeague(t.PathOf("LeagData.Ran"), NumberedLeague(3));
    const std::string before = ReadFile(t.PathOf("LeagData.Ran"));
    t.Start("Scorbox1");
    ASSERT_TRUE(t.WaitFor("There are currently 3 records in the file")) << how;
    if (how == "C-c") {
      t.Keys({"C-c"});
    } else {
      ::kill(t.PanePid(), c.signal);
    }
    EXPECT_TRUE(t.WaitForExit()) << how;
    EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), before) << how;
    EXPECT_EQ(t.ExitStatus(), c.status) << how;
    EXPECT_EQ(t.EndingSignal(), c.signal) << how;
    EXPECT_NE(t.Output().find("\x1b[?1049l"), std::string::npos) << how;  // the terminal given back first
  }
}

TEST(TerminalEndToEnd, AResizeRepaintsAndIsNotAKey) {
  TmuxSession t;
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit"));
  t.Resize(100, 30);
  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitFor("8 - <X>it Program.")) << t.ScreenText();
  EXPECT_EQ(t.ScreenText().find("Wrong Number"), std::string::npos);
  t.Keys({"8"});
  EXPECT_TRUE(t.WaitForExit());
}

TEST(TerminalEndToEnd, ControlBytesInTheDataShowAsGlyphs) {
  TmuxSession t;
  // A last name that would clear the screen and ring the bell if it reached
  // the terminal as it stands.
  WriteLeague(t.PathOf("LeagData.Ran"), {MakeGolfer("ODD",
                                                    "\x1b[2J\x07X\x9b"
                                                    "1")});
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 1 records in the file"));
  t.Keys({"4"});
  ASSERT_TRUE(t.WaitFor("Key Name:"));
  t.Type("odd");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Last Name: ←[2J•X¢1")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit"));
  t.Keys({"Escape"});
  EXPECT_TRUE(t.WaitForExit());
}

TEST(TerminalEndToEnd, KeysTypedWhileBusyAreKeptInOrder) {
  TmuxSession t;
  WriteLeague(t.PathOf("LeagData.Ran"), NumberedLeague(500));
  t.Start("Scorbox1");
  // Typed during start-up: the first key ends the pause, the rest wait their turn.
  t.Keys({"v", "c", "1", "8"});
  EXPECT_TRUE(t.WaitForExit()) << "the wrong key, then its answer, were not kept: " << t.ScreenText();
}

}  // namespace
}  // namespace fairlog::test
