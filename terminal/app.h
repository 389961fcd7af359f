#pragma once
// Program start-up shared by the four programs: the command line, the league
// folder and the terminal's fitness, all before any file is touched; then
// signal handlers, the terminal, the clock and the program starter; on every
// way out the terminal is given back before any message is printed, and a
// program ended by a signal ends by that signal.
#include <functional>

#include "system/command_line.h"

namespace fairlog {

class Console;
class Clock;
class ProgramStarter;

struct Services {
  Console& console;
  Clock& clock;
  ProgramStarter& starter;
};

// Runs body and returns the process exit status (or ends the process by the
// signal that asked it to end).
int RunProgram(const ProgramInfo& info, int argc, char** argv, const std::function<void(Services&)>& body);

}  // namespace fairlog
