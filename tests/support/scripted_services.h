#pragma once
// What a program under test runs on: a fresh league folder, the scripted
// console, a clock set by hand, a printer that keeps what it gets and a
// starter that starts nothing.
#include <string>

#include "printer/printer.h"
#include "support/memory_terminal.h"
#include "support/temp_folder.h"
#include "support/test_doubles.h"
#include "system/clock.h"
#include "system/program_start.h"
#include "terminal/console.h"

namespace fairlog::test {

struct ScriptedServices {
  TempFolder dir;
  const std::string folder = dir.Path();
  MemoryTerminal term;
  Console con{term};
  FakeClock clock;
  MemoryPrinter printer;
  RecordingStarter starter;
};

}  // namespace fairlog::test
