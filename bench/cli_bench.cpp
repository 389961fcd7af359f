// fairlog on a full league of 500 golfers with twenty scores each: each
// export as the command runs it (reading the league, the course files, the
// numbers, the text; the 10,000 scores as CSV and as xlsx side by side, and
// openpyxl writing the same sheet), and an import of 500 new golfers with their handicaps
// (the lock, the checks, the backup, the new file written aside, flushed and
// renamed).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "cli/command_line.h"
#include "handicap/score_entry.h"
#include "records/league_files.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/test_doubles.h"
#include "support/tmux_harness.h"

namespace fairlog {
namespace {

// One course in the form of the course files: ten quoted fields, a name and nine numbers, ended by
// CRLF. FullLeague writes the same text as both the home and the away course.
const char* const kHome = "\"Quarry Oak\",\"73.5\",\"72.0\",\"71.2\",\"124\",\"113\",\"113\",\"72\",\"72\",\"70\"\r\n";

// Runs one command inside this process. The argv pointers point into the strings of args, so args
// must not change once argv is filled. Output goes into string streams, so no terminal or pipe is
// part of the time.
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

// golfers with twenty scores each, on real days (1 to 20 January of a year
// ending in 6), so that a spreadsheet gets real dates.
void FullLeague(const std::string& folder, int golfers = 500) {
  std::vector<GolferRecord> league = test::NumberedLeague(golfers);
  for (GolferRecord& g : league) {
    g.SetScoreCount(0);
    for (int k = 0; k < 20; ++k)
      AddScore(g,
               ScoreEntry{static_cast<std::int16_t>(1016 + 10 * k), static_cast<std::int16_t>(80 + k % 9), 71.3f, 0.0f},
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
// The spreadsheet of the same 10,000 scores, to be read beside scores_csv.
BENCHMARK_CAPTURE(Export, scores_xlsx, "scores", "xlsx")->Unit(benchmark::kMillisecond);

// The xlsx export of 2,500 to 10,000 scores: the time per row stays the same.
void ScoresXlsxByRows(benchmark::State& state) {
  const test::TempFolder dir;
  FullLeague(dir.Path(), static_cast<int>(state.range(0)));
  for (auto _ : state)
    if (Run({"export", "scores", "--format", "xlsx"}, dir.Path()) != 0) state.SkipWithError("export failed");
  state.SetComplexityN(state.range(0) * GolferRecord::kScoreEntries);
}
BENCHMARK(ScoresXlsxByRows)->Arg(125)->Arg(250)->Arg(500)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Export, handicaps_html, "handicaps", "html")->Unit(benchmark::kMillisecond);

// openpyxl writing the same table as Export/scores_xlsx: the cells of that
// export, read back first, then written by openpyxl into a new workbook with
// a bold header and a date format; only the write and the save are timed,
// in Python, so that the interpreter's start is left out.
const char* const kOpenpyxlWrite = R"(
import sys, time, openpyxl
from openpyxl.styles import Font
rows = [[c.value for c in row] for row in openpyxl.load_workbook(sys.argv[1]).worksheets[0].iter_rows()]
start = time.perf_counter()
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "scores"
sheet.append(rows[0])
for c in sheet[1]:
    c.font = Font(bold=True)
for number, row in enumerate(rows[1:], start=2):
    sheet.append(row)
    if row[2] is not None:
        sheet.cell(row=number, column=3).number_format = "yyyy-mm-dd"
sheet.freeze_panes = "A2"
book.save(sys.argv[2])
print(time.perf_counter() - start)
)";

void OpenpyxlWritesTheSameScores(benchmark::State& state) {
  const test::TempFolder dir;
  FullLeague(dir.Path());
  if (Run({"export", "scores", "--format", "xlsx", "--output", dir.PathOf("ours.xlsx")}, dir.Path()) != 0)
    return state.SkipWithError("export failed");
  test::WriteFile(dir.PathOf("write.py"), kOpenpyxlWrite);
  const std::string command = "/usr/bin/python3 " + dir.PathOf("write.py") + " " + dir.PathOf("ours.xlsx") + " " +
                              dir.PathOf("openpyxl.xlsx") + " 2>/dev/null";
  for (auto _ : state) {
    FILE* p = ::popen(command.c_str(), "r");
    double seconds = -1;
    if (p == nullptr || std::fscanf(p, "%lf", &seconds) != 1) seconds = -1;
    if (p != nullptr && ::pclose(p) != 0) seconds = -1;
    if (seconds < 0) return state.SkipWithError("python3 with openpyxl cannot be run");
    state.SetIterationTime(seconds);
  }
}
BENCHMARK(OpenpyxlWritesTheSameScores)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The CSV is built once and lies beside the league folder, not in it, so that clearing the league
// leaves it in place. The city is quoted because it holds a comma. Golfer 500 gets the handicap
// 20.4, from 500 % 30.
void Import500GolfersWithTheirHandicaps(benchmark::State& state) {
  const test::TempFolder dir;
  std::string csv = "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,handicap\r\n";
  for (int i = 1; i <= 500; ++i)
    csv += "GOLFER" + std::to_string(i) + ",12-24-26,Last" + std::to_string(i) + ",First,1 Main Street," +
           "\"Town, ST 12345\",555-0100,W," + std::to_string(i % 30) + ".4\r\n";
  test::WriteFile(dir.PathOf("golfers.csv"), csv);
  const std::string league = dir.PathOf("league");
  for (auto _ : state) {
    // Each pass needs a league without these golfers, since the pass before has added all 500
    // keys. Clearing the folder is kept out of the time.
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
