/*
 * Starts the help program by handing its description and a callback to RunProgram, which supplies
 * the console and the program starter.
 */
#include "help/help_program.h"
#include "terminal/app.h"

namespace {

constexpr fairlog::ProgramInfo kInfo{
    "Scordoc1",
    "is the help program of Fairlog: help topics on fixed screens. It returns to Scorbox1, which it "
    "starts in the same league folder.",
    "  none: it opens no file and does not print\n",
    "",
    false,
};

}  // namespace

int main(int argc, char** argv) {
  // HelpProgram holds references into the services, so it is built and run inside the callback.
  return fairlog::RunProgram(kInfo, argc, argv, [](fairlog::Services& s) {
    fairlog::HelpProgram program(s.console, s.starter);
    program.Run();
  });
}
