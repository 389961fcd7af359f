#include "main/main_program.h"
#include "platform/app.h"

int main() {
  return fairlog::RunProgram("Scorbox1", [](fairlog::Services& s) {
    fairlog::MainProgram program(s.console, s.clock, s.starter, ".");
    program.Run();
  });
}
