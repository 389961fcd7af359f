// Deleting one golfer of 500: the backup made before it, the copy of the
// 499 kept golfers flushed to disk, the archive line, the renames and the
// folder flushes after each.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "records/key_index.h"
#include "safekeeping/backups.h"
#include "safekeeping/purge.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog {
namespace {

struct Quiet : PurgeObserver {
  void Checking(int) override {}
  void Archived(int) override {}
};

void PurgeOneOf500WithItsBackup(benchmark::State& state) {
  const test::TempFolder dir;
  const std::string& folder = dir.Path();
  std::vector<GolferRecord> league = test::NumberedLeague(500);
  league[250].teeType = '*';
  const std::string bytes = test::EncodeLeague(league);
  DateTime now{2026, 12, 24, 10, 0, 0, 0};
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder + "/" + kBackupFolder);
    test::WriteFile(folder + "/" + kDataFileName, bytes);
    GolferFile file;
    KeyIndex index;
    GolferRecord buffer;
    BuildObserver quiet;
    BuildIndex(file, folder + "/" + kDataFileName, index, buffer, quiet);
    Quiet q;
    state.ResumeTiming();
    MakeBackup(folder, now);
    PurgeMarked(folder, file, index, q);
  }
}
BENCHMARK(PurgeOneOf500WithItsBackup)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fairlog
