#pragma once
// Program start-up shared by the four programs: the command line, the league
// folder and the terminal's fitness, all before any file is touched; then
// signal handlers, the terminal, the clock, the printer and the program
// starter; on every way out the terminal is given back before any message is
// printed, and a program ended by a signal ends by that signal.
#include <functional>
#include <string>

namespace fairlog {

class Console;
class Clock;
class Printer;
class ProgramStarter;

struct Services {
  Console& console;
  Clock& clock;
  Printer& printer;
  ProgramStarter& starter;
};

// What --help says of one program.
struct ProgramInfo {
  const char* name;     // "Scorbox1"
  const char* purpose;  // what it is, after its name: "is the main program ..."
  const char* files;    // the league files it reads and writes, one a line, indented
  bool prints;          // whether FAIRLOG_PRINTER concerns it
  bool opensLeague;     // false for the help program, which opens no file
};

// The exit statuses.
inline constexpr int kExitOk = 0, kExitError = 1, kExitUsage = 2;

// Runs body and returns the process exit status (or ends the process by the
// signal that asked it to end).
int RunProgram(const ProgramInfo& info, int argc, char** argv, const std::function<void(Services&)>& body);

// The version line of --version, the same for the whole suite.
std::string VersionLine(const std::string& program);
// The text of --help.
std::string HelpText(const ProgramInfo& info);

}  // namespace fairlog
