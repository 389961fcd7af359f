/*
 * Sets up the services a program needs, runs its body and turns the way it ended into an exit
 * status: 0 for a normal return, 130 for a quit, 1 for an error.
 */
#include "platform/app.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/ncurses_terminal.h"
#include "platform/printer.h"
#include "platform/program_start.h"
#include "platform/signals.h"

namespace fairlog {

int RunProgram(const std::string& name, const std::function<void(Services&)>& body) {
  InstallSignalHandlers();
  // Lives outside the try blocks, so the text is printed after the terminal's destructor has run
  // and is not lost with the full-screen display.
  std::string failure;
  int status = 0;
  try {
    NcursesTerminal terminal;
    try {
      Console console(terminal);
      SystemClock clock;
      SystemPrinter printer(SystemPrinter::FromEnvironment());
      ExecStarter starter(terminal, ".");
      Services services{console, clock, printer, starter};
      body(services);
    } catch (const QuitRequested&) {
      // 128 + 2, the shell's convention for a program ended by SIGINT; no message is printed.
      status = 130;
    } catch (const std::exception& e) {
      failure = e.what();
      status = 1;
    }
  } catch (const std::exception& e) {  // the terminal itself could not be had
    failure = e.what();
    status = 1;
  }
  if (!failure.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.c_str());
  return status;
}

}  // namespace fairlog
