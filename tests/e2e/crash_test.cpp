// A program that dies (a fatal signal, std::terminate) gives the terminal
// back as it found it, and dies by the signal, so that its shell sees 128+N.
// The program is the pane's own command: no shell is there to put the modes
// right after it, and the pane stays open afterwards to be looked at.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// The settings that stty -a shows for the pane's terminal, as words.
std::set<std::string> TerminalModes(const TmuxSession& t) {
  std::set<std::string> words;
  const std::string command = "stty -a -F " + t.PaneFormat("#{pane_tty}") + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return words;
  std::string out;
  char buf[512];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  ::pclose(pipe);
  for (char& c : out)
    if (c == ';') c = ' ';
  std::istringstream in(out);
  for (std::string w; in >> w;) words.insert(w);
  return words;
}

// While the program runs: raw, full screen; after it died, all given back.
void ExpectTaken(const TmuxSession& t) {
  const auto modes = TerminalModes(t);
  EXPECT_TRUE(modes.count("-icanon") && modes.count("-echo")) << t.PaneFormat("#{pane_tty}");
  EXPECT_EQ(t.PaneFormat("#{alternate_on}"), "1");
}

void ExpectGivenBack(const TmuxSession& t) {
  const auto modes = TerminalModes(t);
  EXPECT_TRUE(modes.count("icanon") && modes.count("echo") && modes.count("isig")) << t.PaneFormat("#{pane_tty}");
  EXPECT_EQ(t.PaneFormat("#{alternate_on}"), "0");
  EXPECT_EQ(t.PaneFormat("#{cursor_flag}"), "1");
  EXPECT_EQ(t.PaneFormat("#{pane_dead}"), "0");  // the launcher holds the pane: nothing else restored it
}

TEST(CrashEndToEnd, AFatalSignalGivesTheTerminalBackAndEndsByIt) {
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    SCOPED_TRACE(sig);
    TmuxSession t;
    TmuxSession::Launch launch;
    launch.linger = true;
    t.StartWith("Scorbox1", launch);
    ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
    ExpectTaken(t);
    ASSERT_EQ(::kill(t.PanePid(), sig), 0);
    EXPECT_EQ(t.RecordedStatus(), 128 + sig);
    ExpectGivenBack(t);
  }
}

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

// With the cursor made an underline by Ins at a field, a crash gives the
// terminal its entry's Se and its own shape back; a terminal without Ss
// (screen) is sent no shape at all, before or after.
TEST(CrashEndToEnd, AfterACrashTheCursorsShapeIsGivenBack) {
  for (const char* term : {"tmux-256color", "screen"}) {
    SCOPED_TRACE(term);
    const bool hasShapes = !Capability(term, "Ss").empty();
    ASSERT_EQ(hasShapes, std::string(term) == "tmux-256color");
    TmuxSession t;
    TmuxSession::Launch launch;
    launch.linger = true;
    launch.env = {std::string("TERM=") + term};
    t.StartWith("Scorbox1", launch);
    ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
    t.Keys({"2"});
    ASSERT_TRUE(t.WaitFor("KeyName:")) << t.ScreenText();
    t.Keys({"IC"});
    t.Type("A");
    ASSERT_TRUE(t.WaitFor("KeyName: A")) << t.ScreenText();
    const std::string underline = "\x1b[4 q";
    EXPECT_EQ(t.Output().find(underline) != std::string::npos, hasShapes);
    const std::size_t before = t.Output().size();
    ASSERT_EQ(::kill(t.PanePid(), SIGSEGV), 0);
    EXPECT_EQ(t.RecordedStatus(), 128 + SIGSEGV);
    ExpectGivenBack(t);
    const std::string after = t.Output().substr(before);
    if (hasShapes) {
      const std::string back = Capability(term, "Se") + "\x1b[0 q";
      EXPECT_NE(after.find(back), std::string::npos) << ::testing::PrintToString(after);
    } else {
      for (int shape = 0; shape <= 6; ++shape)
        EXPECT_EQ(t.Output().find("\x1b[" + std::to_string(shape) + " q"), std::string::npos) << shape;
    }
  }
}

TEST(CrashEndToEnd, StdTerminateGivesTheTerminalBackAndEndsByAbort) {
  TmuxSession t;
  TmuxSession::Launch launch;
  launch.linger = true;
  t.StartWith("fairlog_terminate", launch);
  ASSERT_TRUE(t.WaitFor("Any key calls std::terminate")) << t.ScreenText();
  ExpectTaken(t);
  t.Keys({"x"});
  EXPECT_EQ(t.RecordedStatus(), 128 + SIGABRT);
  ExpectGivenBack(t);
}

}  // namespace
}  // namespace fairlog::test
