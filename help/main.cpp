#include "help/help_program.h"
#include "platform/app.h"

int main() {
  return fairlog::RunProgram("Scordoc1", [](fairlog::Services& s) {
    fairlog::HelpProgram program(s.console, s.starter);
    program.Run();
  });
}
