#pragma once
// Program start-up shared by the four programs: signal handlers first, then
// the terminal, the clock, the printer and the program starter; on every way
// out the terminal is given back before any message is printed.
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

// Runs body and returns the process exit status.
int RunProgram(const std::string& name, const std::function<void(Services&)>& body);

}  // namespace fairlog
