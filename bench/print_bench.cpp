// The PDF form of the largest reports: the roster and the run of all cards
// for 500 golfers. Each is timed twice: the rendering of the collected
// report alone, and the whole report from the program's key to the PDF file
// in place (Scorprn1 on the scripted terminal, the file printer of the suite
// with its write aside and rename). The peak memory of each is measured in a
// child process of its own, against one that only reads the league.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <functional>

#include "print/print_program.h"
#include "printer/pdf_form.h"
#include "printer/printer.h"
#include "records/course_stats.h"
#include "support/league_files.h"
#include "support/memory_terminal.h"
#include "support/temp_folder.h"
#include "support/test_doubles.h"
#include "support/tmux_harness.h"
#include "terminal/console.h"

namespace fairlog {
namespace {

constexpr int kGolfers = 500;

struct League {
  League() {
    std::vector<GolferRecord> golfers = test::NumberedLeague(kGolfers);
    for (std::size_t i = 0; i < golfers.size(); ++i) {
      golfers[i].handicapIndex = static_cast<float>(i % 37) - 3.5f;
      for (int k = 1; k <= GolferRecord::kScoreEntries; ++k)
        golfers[i].Entry(k).score = static_cast<std::int16_t>(70 + (i + k) % 30);
    }
    test::WriteLeague(dir.PathOf("LeagData.Ran"), golfers);
    CourseStats home;
    home.fields = {"Willow Run", "72.1", "70.3", "68.2", "130", "125", "118", "72", "72", "72"};
    WriteCourseFile(dir.PathOf("HoCseDat.Seq"), home);
    WriteCourseFile(dir.PathOf("AwCseDat.Seq"), home);
  }
  test::TempFolder dir;
};

const League& TheLeague() {
  static const League league;
  return league;
}

// Key 1, then 1 (roster) or 2 (cards) of the print menu, through to the end.
void Script(MemoryTerminal& term, const std::string& key) {
  term.Type("1").Type(key);
  if (key == "1") term.Type("men's league").Press(keys::Enter).Type("10/21/91").Press(keys::Enter);
  term.Press(keys::Enter).Press(keys::Enter);
  for (int i = 0; i < kGolfers; ++i) term.Elapse();
  term.Press(keys::Esc).Press(keys::Esc);
}

void RunProgram(Printer& printer, const std::string& key) {
  MemoryTerminal term;
  Script(term, key);
  Console con(term);
  FakeClock clock;
  RecordingStarter starter;
  PrintProgram program(con, clock, printer, starter, TheLeague().dir.Path());
  program.Run();
}

PrintedReport Collected(const std::string& key) {
  MemoryPrinter printer;
  RunProgram(printer, key);
  return printer.documents.at(0);
}

// The child's peak resident set in kilobytes after work().
long PeakKb(const std::function<void()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    work();
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

void Render(benchmark::State& state, const std::string& key) {
  const PrintedReport report = Collected(key);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string pdf = RenderPdf(report, {});
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf.data());
  }
  state.counters["pdf_kb"] = static_cast<double>(bytes) / 1024.0;
  state.counters["lines"] = static_cast<double>(report.lines.size());
}

void ToFile(benchmark::State& state, const std::string& key) {
  const std::string path = TheLeague().dir.PathOf(key == "1" ? "roster.pdf" : "cards.pdf");
  for (auto _ : state) {
    SystemPrinter printer(path);
    RunProgram(printer, key);
  }
  const long base = PeakKb([&] { Collected(key); });
  const long peak = PeakKb([&] {
    SystemPrinter printer(path);
    RunProgram(printer, key);
  });
  state.counters["peak_rss_kb"] = static_cast<double>(peak);
  state.counters["over_collecting_kb"] = static_cast<double>(peak - base);
  state.counters["pdf_kb"] = static_cast<double>(test::ReadFile(path).size()) / 1024.0;
}

void RosterPdfRender500(benchmark::State& state) { Render(state, "1"); }
void CardsPdfRender500(benchmark::State& state) { Render(state, "2"); }
void RosterToPdfFile500(benchmark::State& state) { ToFile(state, "1"); }
void CardsToPdfFile500(benchmark::State& state) { ToFile(state, "2"); }
BENCHMARK(RosterPdfRender500)->Unit(benchmark::kMillisecond);
BENCHMARK(CardsPdfRender500)->Unit(benchmark::kMillisecond);
BENCHMARK(RosterToPdfFile500)->Unit(benchmark::kMillisecond);
BENCHMARK(CardsToPdfFile500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fairlog

BENCHMARK_MAIN();
