#include "platform/app.h"
#include "print/print_program.h"

int main() {
  return fairlog::RunProgram("Scorprn1", [](fairlog::Services& s) {
    fairlog::PrintProgram program(s.console, s.clock, s.printer, s.starter, ".");
    program.Run();
  });
}
