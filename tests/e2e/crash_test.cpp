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
