// The programs' command line, their league folder, and what they refuse
// before they take the terminal or touch a file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// Starts the four programs with different options, environments and terminals, and checks the exit
// status, the exact messages and which files appear. The CommandLine tests that need no terminal
// go through RunWithoutTerminal, which forks a child, collects its two outputs through pipes and
// returns them as a Ran. The rest use a TmuxSession, because those programs must find a terminal
// or be refused for the kind they find. Status 0 stands for success, 1 for a folder or terminal
// that will not do, and 2 for a wrong command line.
const char* const kPrograms[] = {"Scorbox1", "Scorprn1", "Scorsrt1", "Scordoc1"};

struct Ran {
  // Stays -1 when the pipes cannot be made, a value that no exit status can have, so such a run
  // fails the status checks.
  int status = -1;
  std::string out, err;
};

std::string Drain(int fd) {
  std::string all;
  char buf[4096];
  // The loop ends at end of file, which a pipe reports only when every copy of its writing end is
  // closed. A read error ends it as well.
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) all.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return all;
}

// Runs a program of build/bin without a terminal: its input /dev/null, its
// output and errors kept apart.
Ran RunWithoutTerminal(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                       const std::vector<std::string>& env = {}) {
  int out[2], err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(::open("/dev/null", O_RDONLY), 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::close(out[0]);
    ::close(err[0]);
    // 126 for a folder that cannot be entered and 127 for a program that cannot be started are
    // apart from the 0, 1 and 2 that the tests expect. _exit leaves without running the exit
    // handlers copied from the test process.
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::unsetenv("FAIRLOG_LEAGUE");
    // The variable is unset first, so a league folder set for the test run itself does not reach
    // the child. putenv keeps the pointer and makes no copy; the strings in env outlive the call
    // to execv.
    for (const auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers go into the strings of all, so all must be complete before the first is
    // taken: a later insert could move the strings.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv((TmuxSession::BinDir() + "/" + program).c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  Ran r;
  // Both writing ends were closed in the parent just before; with one still open here, Drain would
  // wait for ever.
  r.out = Drain(out[0]);
  r.err = Drain(err[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The wait comes after the reading, since a child with more output than a pipe holds cannot end
  // until it is read. Death by a signal is given as a shell gives it: signal 11 becomes 139.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return r;
}

bool Empty(const std::string& folder) { return std::filesystem::is_empty(folder); }

TEST(CommandLine, HelpSaysItAllWithoutATerminalAndTouchesNothing) {
  for (const char* program : kPrograms) {
    const TempFolder dir;
    const Ran r = RunWithoutTerminal(program, {"--help"}, dir.Path());
    EXPECT_EQ(RunWithoutTerminal(program, {"-h"}, dir.Path()).out, r.out) << program;
    EXPECT_EQ(r.status, 0) << program;
    EXPECT_EQ(r.err, "") << program;
    for (const std::string& said :
         {std::string("Usage: ") + program + " [--league DIR]", std::string("-h, --help"), std::string("-V, --version"),
          std::string("FAIRLOG_LEAGUE"), std::string("NO_COLOR"), std::string("TERM"), std::string("Exit status:"),
          std::string("130"), std::string("Files in the league folder:"), std::string(program) + "(1)"}) {
      EXPECT_NE(r.out.find(said), std::string::npos) << program << " does not say " << said << "\n" << r.out;
    }
    const bool prints = std::string(program) == "Scorprn1" || std::string(program) == "Scorsrt1";
    // Comparing the two truth values checks both ways: the printing programs must name the
    // variable and the others must not.
    EXPECT_EQ(r.out.find("FAIRLOG_PRINTER") != std::string::npos, prints) << program;
    EXPECT_EQ(r.out.find("LeagData.Ran") != std::string::npos, std::string(program) != "Scordoc1") << program;
    // Each length leaves out the newline, so 79 characters pass and 80 do not.
    for (std::size_t from = 0, to; (to = r.out.find('\n', from)) != std::string::npos; from = to + 1)
      EXPECT_LE(to - from, 79u) << program << ": " << r.out.substr(from, to - from);
    EXPECT_TRUE(Empty(dir.Path())) << program;
  }
}

TEST(CommandLine, OneVersionForTheSuite) {
  std::string first;
  for (const char* program : kPrograms) {
    const TempFolder dir;
    const Ran r = RunWithoutTerminal(program, {"--version"}, dir.Path());
    EXPECT_EQ(r.status, 0) << program;
    EXPECT_EQ(RunWithoutTerminal(program, {"-V"}, dir.Path()).out, r.out) << program;
    // regex_match must cover the whole output, so a second line or a missing newline fails.
    // Something like "Scorbox1 (Fairlog) 1.2.3" and a newline passes, with or without the commit.
    EXPECT_TRUE(std::regex_match(
        r.out, std::regex(std::string(program) + R"( \(Fairlog\) \d+\.\d+\.\d+(, commit [0-9a-f]+)?\n)")))
        << r.out;
    // Cutting at the first blank drops the program's name, which leaves text that can be compared
    // between programs.
    const std::string version = r.out.substr(r.out.find(' '));
    if (first.empty()) first = version;
    EXPECT_EQ(version, first) << program;
    EXPECT_TRUE(Empty(dir.Path())) << program;
  }
}

TEST(CommandLine, AnythingElseIsAOneLineErrorAndTheUsageWithStatusTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The last case shows that --help does not win over a wrong argument after it.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},      {{"-x"}, "unknown option '-x'"},
      {{"LeagData.Ran"}, "unexpected argument 'LeagData.Ran'"}, {{"--league"}, "option '--league' needs a folder"},
      {{"--league="}, "option '--league' needs a folder"},      {{"--help", "extra"}, "unexpected argument 'extra'"},
  };
  for (const char* program : kPrograms) {
    for (const Case& c : cases) {
      const TempFolder dir;
      const Ran r = RunWithoutTerminal(program, c.args, dir.Path());
      EXPECT_EQ(r.status, 2) << program << " " << c.args[0];
      // The error output is compared whole, so nothing may stand before, between or after these
      // two lines.
      EXPECT_EQ(r.err, std::string(program) + ": " + c.error + "\nUsage: " + program +
                           " [--league DIR] | -h | --help | -V | --version\n")
          << program << " " << c.args[0];
      EXPECT_EQ(r.out, "");
      EXPECT_TRUE(Empty(dir.Path())) << program;
    }
  }
}

TEST(CommandLine, ALeagueFolderThatIsNotThereIsAnErrorAndIsNeverMade) {
  const TempFolder dir;
  // A plain file, for the case where the name exists but is not a folder.
  WriteFile(dir.Path() + "/plain", "x");
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string error;
  };
  // A relative name is taken from the folder the program is started in, and the message gives the
  // absolute path tidied: "/./missing/" is reported as "/missing".
  const Case cases[] = {
      {{"--league", "missing"}, {}, "league folder " + dir.Path() + "/missing: No such file or directory"},
      {{"--league", dir.Path() + "/./missing/"},
       {},
       "league folder " + dir.Path() + "/missing: No such file or directory"},
      {{"--league=plain"}, {}, "league folder " + dir.Path() + "/plain: Not a directory"},
      {{}, {"FAIRLOG_LEAGUE=missing"}, "league folder " + dir.Path() + "/missing: No such file or directory"},
      // --league wins over the environment.
      {{"--league", "missing"},
       {"FAIRLOG_LEAGUE=" + dir.Path()},
       "league folder " + dir.Path() + "/missing: No such file or directory"},
  };
  for (const char* program : kPrograms) {
    for (const Case& c : cases) {
      const Ran r = RunWithoutTerminal(program, c.args, dir.Path(), c.env);
      EXPECT_EQ(r.status, 1) << program;
      EXPECT_EQ(r.err, std::string(program) + ": " + c.error + "\n") << program;
      EXPECT_FALSE(FileExists(dir.Path() + "/missing")) << program;
    }
  }
}

TEST(CommandLine, WithoutATerminalItEndsBeforeAnyFileIsTouched) {
  for (const char* program : kPrograms) {
    const TempFolder dir;
    const Ran r = RunWithoutTerminal(program, {}, dir.Path());
    EXPECT_EQ(r.status, 1) << program;
    // The output is a pipe here too, yet only the input is named, so the input is the first to be
    // checked.
    EXPECT_EQ(r.err, std::string(program) + ": standard input is not a terminal; it runs only in a terminal\n");
    EXPECT_TRUE(Empty(dir.Path())) << program;
  }
}

TEST(TerminalTypeEndToEnd, ATermThatCannotPlaceTheCursorIsRefusedInOneLine) {
  struct Case {
    const char* term;
    std::string said;
  };
  for (const Case& c :
       {Case{"TERM=", "Scorbox1: TERM is not set; it needs a full-screen terminal"},
        Case{"TERM=nosuchterminal", "Scorbox1: TERM=nosuchterminal is not a terminal that terminfo knows"},
        Case{"TERM=dumb", "Scorbox1: TERM=dumb cannot place the cursor"}}) {
    TmuxSession t;
    t.Start("Scorbox1", {c.term});
    ASSERT_TRUE(t.WaitForExit()) << c.term;
    EXPECT_EQ(t.ExitStatus(), 1) << c.term;
    EXPECT_NE(t.AllText().find(c.said), std::string::npos) << c.term << "\n" << t.AllText();
    EXPECT_FALSE(FileExists(t.PathOf("LeagData.Ran"))) << c.term;
  }
}

TEST(TerminalTypeEndToEnd, OutputThatIsNotATerminalIsRefusedToo) {
  TmuxSession t;
  // With sh -c the argument after the script becomes $0, here the program's path, and the quotes
  // keep it whole if it holds blanks. Only the output is redirected; the input is still the
  // terminal and passes its check.
  t.StartWith("/bin/sh", {{"-c", "\"$0\" > out.txt", TmuxSession::BinDir() + "/Scorbox1"}, {}, {}});
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 1);
  EXPECT_NE(t.AllText().find("Scorbox1: standard output is not a terminal"), std::string::npos) << t.AllText();
  // The shell makes out.txt before the program starts, so the file is there but must stay empty.
  EXPECT_EQ(ReadFile(t.PathOf("out.txt")), "");
  EXPECT_FALSE(FileExists(t.PathOf("LeagData.Ran")));
}

// The environment a running program was started with.
std::string EnvironmentOf(int pid) {
  // The kernel ends each entry with a zero byte. Turned into newlines, these let a search for a
  // newline, NAME=value and a newline match one entire entry and not part of a longer one. The
  // very first entry has no newline before it.
  std::string env = ReadFile("/proc/" + std::to_string(pid) + "/environ");
  for (char& c : env)
    if (c == '\0') c = '\n';
  return env;
}

TEST(LeagueFolderEndToEnd, ARelativeLeagueIsMadeAbsoluteAndHandedOnThroughTheEnvironment) {
  TmuxSession t;
  WriteLeague(t.PathOf("LeagData.Ran"), NumberedLeague(3));
  const std::string above = t.Folder().substr(0, t.Folder().rfind('/'));
  // Started one folder up, with a league folder that does not exist in the
  // environment, which --league overrides.
  t.StartWith("Scorbox1", {{"--league", "league"}, {"FAIRLOG_LEAGUE=/no/such/folder"}, above});
  ASSERT_TRUE(t.WaitFor("There are currently 3 records in the file")) << t.ScreenText();
  t.Keys({"6"});
  // The record count already stood on the screen before the 6 was typed, so the sort program's own
  // text is awaited first; the count alone could be the old one.
  ASSERT_TRUE(t.WaitFor("sorted by Handicap")) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor("There are currently 3 records in the file")) << t.ScreenText();
  // Scorsrt1 runs in Scorbox1's place, with the folder in its environment.
  EXPECT_NE(EnvironmentOf(t.PanePid()).find("\nFAIRLOG_LEAGUE=" + t.Folder() + "\n"), std::string::npos);
  // The folder the program was started in must not get a league file of its own.
  EXPECT_FALSE(FileExists(above + "/LeagData.Ran"));
}

TEST(LeagueFolderEndToEnd, TheEnvironmentNamesTheFolderWhenNoOptionDoes) {
  TmuxSession t;
  WriteLeague(t.PathOf("LeagData.Ran"), NumberedLeague(2));
  const std::string above = t.Folder().substr(0, t.Folder().rfind('/'));
  t.StartWith("Scorsrt1", {{}, {"FAIRLOG_LEAGUE=" + t.Folder()}, above});
  ASSERT_TRUE(t.WaitFor("There are currently 2 records in the file")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit());
  // Esc at the menu is an ordinary end, with status 0.
  EXPECT_EQ(t.ExitStatus(), 0);
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

// With --league the program works in the league folder, but a printer file
// named relative to where it was started is written there, as its user meant.
TEST(CommandLine, ARelativePrinterFileStaysWhereTheProgramWasStarted) {
  TmuxSession t;
  const TempFolder league;
  // The last field is left empty, so the program starts in the session's own folder, which is not
  // the league folder.
  t.StartWith("Scorprn1", {{"--league", league.Path()}, {"FAIRLOG_PRINTER=printed.txt"}, {}});
  ASSERT_TRUE(t.WaitFor("F A I R L O G  P R I N T  M E N U")) << t.ScreenText();
  t.Keys({"1"});
  ASSERT_TRUE(t.WaitFor("G O L F  P R I N T  M E N U")) << t.ScreenText();
  t.Keys({"1"});
  ASSERT_TRUE(t.WaitFor("Input Name of your golf group:?")) << t.ScreenText();
  t.Keys({"Enter", "Enter", "Enter"});
  ASSERT_TRUE(t.WaitFor("Press <CR> to begin printing.")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("1 - Print a list of score data on all players.")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("F A I R L O G  P R I N T  M E N U")) << t.ScreenText();
  t.Keys({"x"});
  // The file is read only after the program has ended, when all it printed has been written out.
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_NE(ReadFile(t.PathOf("printed.txt")).find("LIST DATE"), std::string::npos);
  EXPECT_FALSE(FileExists(league.PathOf("printed.txt")));
}

}  // namespace
}  // namespace fairlog::test
