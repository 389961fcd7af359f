#pragma once
// What the four programs share before they take the terminal: the command
// line (--league DIR, --help, --version), the league folder it names and the
// text of --help, filled in with each program's own parts.
#include <optional>
#include <string>

namespace fairlog {

// What --help says of one program.
struct ProgramInfo {
  const char* name;         // "Scorbox1"
  const char* purpose;      // what it is, after its name: "is the main program ..."
  const char* files;        // the league files it reads and writes, one a line, indented
  const char* environment;  // its own variables, one a line, indented; "" for none
  bool opensLeague;         // false for the help program, which opens no file
};

// The exit statuses.
inline constexpr int kExitOk = 0, kExitError = 1, kExitUsage = 2;

// The command line: nothing, --league DIR, --help (-h) or --version (-V).
struct CommandLine {
  std::optional<std::string> league;
  bool help = false;
  bool version = false;
  std::string error;  // a wrong command line, in one line
};

CommandLine ParseCommandLine(int argc, char** argv);
std::string UsageLine(const std::string& program);

// Moves into the league folder named by --league, else by FAIRLOG_LEAGUE,
// made absolute, and hands it on through FAIRLOG_LEAGUE to every program
// started from here. Empty when that went well (or no folder was named);
// otherwise why the folder cannot be used.
std::string EnterLeagueFolder(const std::optional<std::string>& option);

// The version line of --version, the same for the whole suite.
std::string VersionLine(const std::string& program);
// The text of --help.
std::string HelpText(const ProgramInfo& info);
// What the suite is made of, in one sentence that names every program and
// the command-line tool, for every --help.
std::string SuiteSentence();

}  // namespace fairlog
