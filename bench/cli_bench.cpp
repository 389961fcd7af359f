// fairlog on a full league of 500 golfers with twenty scores each: each
// export as the command runs it (reading the league, the course files, the
// numbers, the text), and an import of 500 new golfers with their handicaps
// (the lock, the checks, the backup, the new file written aside, flushed and
// renamed).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "cli/command_line.h"
#include "records/league_files.h"
#include "handicap/score_entry.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/test_doubles.h"
#include "support/tmux_harness.h"

namespace fairlog {
namespace {

const char* const kHome = "\"Quarry Oak\",\"73.5\",\"72.0\",\"71.2\",\"124\",\"113\",\"113\",\"72\",\"72\",\"70\"\r\n";

int Run(std::vector<std::string> args, const std::string& folder) {
  args.insert(args.begin(), {"fairlog", "--league", folder});
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  FakeClock clock;
  const int status = cli::RunFairlog(static_cast<int>(argv.size()), argv.data(), clock, out, err);
  benchmark::DoNotOptimize(out.str().size());
  return status;
}

void FullLeague(const std::string& folder) {
  std::vector<GolferRecord> league = test::NumberedLeague(500);
  for (GolferRecord& g : league) {
    g.SetScoreCount(0);
    for (int k = 0; k < 20; ++k)
      AddScore(g, ScoreEntry{static_cast<std::int16_t>(1000 + k), static_cast<std::int16_t>(80 + k % 9), 71.3f, 0.0f},
               72.0f, 113.0f);
  }
  test::WriteLeague(folder + "/" + kDataFileName, league);
  test::WriteFile(folder + "/" + kHomeCourseFile, kHome);
  test::WriteFile(folder + "/" + kAwayCourseFile, kHome);
}

void Export(benchmark::State& state, const char* kind, const char* format) {
  const test::TempFolder dir;
  FullLeague(dir.Path());
  for (auto _ : state)
    if (Run({"export", kind, "--format", format}, dir.Path()) != 0) state.SkipWithError("export failed");
}
BENCHMARK_CAPTURE(Export, golfers_csv, "golfers", "csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, scores_csv, "scores", "csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, handicaps_csv, "handicaps", "csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, scores_json, "scores", "json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, handicaps_html, "handicaps", "html")->Unit(benchmark::kMillisecond);

void Import500GolfersWithTheirHandicaps(benchmark::State& state) {
  const test::TempFolder dir;
  std::string csv = "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,handicap\r\n";
  for (int i = 1; i <= 500; ++i)
    csv += "GOLFER" + std::to_string(i) + ",12-24-26,Last" + std::to_string(i) + ",First,1 Main Street," +
           "\"Town, ST 12345\",555-0100,W," + std::to_string(i % 30) + ".4\r\n";
  test::WriteFile(dir.PathOf("golfers.csv"), csv);
  const std::string league = dir.PathOf("league");
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(league);
    std::filesystem::create_directory(league);
    test::WriteFile(league + "/" + kHomeCourseFile, kHome);
    state.ResumeTiming();
    if (Run({"import", "golfers", dir.PathOf("golfers.csv")}, league) != 0) state.SkipWithError("import failed");
  }
}
BENCHMARK(Import500GolfersWithTheirHandicaps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fairlog
