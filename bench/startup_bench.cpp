// Start-up of Scorbox1 to its main menu with a full league of 500 golfers,
// the one-second pause left out (the scripted terminal ends it at once).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "main/main_program.h"
#include "support/league_files.h"
#include "support/memory_terminal.h"
#include "support/temp_folder.h"
#include "support/test_doubles.h"
#include "system/clock.h"
#include "system/program_start.h"
#include "terminal/console.h"

namespace fairlog {
namespace {

void StartUpWith500Golfers(benchmark::State& state) {
  const test::TempFolder dir;
  const std::string& folder = dir.Path();
  test::WriteLeague(folder + "/LeagData.Ran", test::NumberedLeague(500));
  for (auto _ : state) {
    MemoryTerminal term;
    term.Elapse().Type("8");
    Console con(term);
    FakeClock clock;
    RecordingStarter starter;
    MainProgram program(con, clock, starter, folder);
    program.StartUp();
    program.Menu();  // draws the menu, then reads the 8
    benchmark::DoNotOptimize(program.state.index.Count());
  }
}
BENCHMARK(StartUpWith500Golfers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fairlog

BENCHMARK_MAIN();
