#include "terminal/app.h"

#include <cstdio>
#include <exception>

#include "system/clock.h"
#include "system/crash_restore.h"
#include "system/program_start.h"
#include "system/signals.h"
#include "terminal/console.h"
#include "terminal/ncurses_terminal.h"

namespace fairlog {

int RunProgram(const ProgramInfo& info, int argc, char** argv, const std::function<void(Services&)>& body) {
  const std::string name = info.name;
  const CommandLine line = ParseCommandLine(argc, argv);
  if (!line.error.empty()) {
    std::fprintf(stderr, "%s: %s\n%s\n", name.c_str(), line.error.c_str(), UsageLine(name).c_str());
    return kExitUsage;
  }
  if (line.help) {
    std::fputs(HelpText(info).c_str(), stdout);
    return kExitOk;
  }
  if (line.version) {
    std::printf("%s\n", VersionLine(name).c_str());
    return kExitOk;
  }
  // Everything that could make the program useless is looked at before the
  // terminal is taken and before any file is touched.
  std::string failure = EnterLeagueFolder(line.league);
  if (failure.empty()) failure = UnusableTerminal();
  if (!failure.empty()) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.c_str());
    return kExitError;
  }

  InstallSignalHandlers();
  InstallCrashHandlers();
  int status = kExitOk;
  int endingSignal = 0;
  try {
    NcursesTerminal terminal;
    try {
      Console console(terminal);
      SystemClock clock;
      ExecStarter starter(terminal, ".");
      Services services{console, clock, starter};
      body(services);
    } catch (const QuitRequested& quit) {
      endingSignal = quit.signal;
    } catch (const std::exception& e) {
      failure = e.what();
      status = kExitError;
    }
  } catch (const std::exception& e) {  // the terminal itself could not be had
    failure = e.what();
    status = kExitError;
  }
  if (!failure.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.c_str());
  // Files closed and the terminal given back: the shell now learns of the signal.
  if (endingSignal != 0) {
    std::fflush(nullptr);
    return EndBySignal(endingSignal);
  }
  return status;
}

}  // namespace fairlog
