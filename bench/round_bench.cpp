// The round of the week at its largest: a draw of 120 players; posting a
// round of 120 (the backup, the round written twice and LeagData.Ran
// replaced whole, every flush); results and standings over 30 rounds of 120
// read from their files.
#include <benchmark/benchmark.h>

#include "records/league_files.h"
#include "round/round_fixture.h"
#include "round_data/round_draw.h"
#include "round_data/round_posting.h"
#include "round_data/round_results.h"
#include "support/league_files.h"
#include "support/temp_folder.h"

namespace fairlog {
namespace {

void DrawOf120(benchmark::State& state) {
  Round round = test::RoundOf(test::RoundLeague(120));
  for (auto _ : state) {
    ++round.seed;
    PlaceGroups(round, DrawGroups(round));
    benchmark::DoNotOptimize(round.groups.data());
  }
}
BENCHMARK(DrawOf120)->Unit(benchmark::kMillisecond);

void PostingARoundOf120(benchmark::State& state) {
  const test::TempFolder dir;
  const auto league = test::RoundLeague(120);
  Round round = test::RoundOf(league);
  PlaceGroups(round, DrawGroups(round));
  for (std::size_t i = 0; i < round.players.size(); ++i) round.players[i].gross = 80 + static_cast<int>(i % 20);
  int minute = 0;
  for (auto _ : state) {
    state.PauseTiming();
    test::WriteLeague(dir.PathOf(kDataFileName), league);
    Round fresh = round;
    WriteRound(dir.Path(), fresh);
    state.ResumeTiming();
    const PostingResult result = PostRound(dir.Path(), fresh, DateTime{2026, 12, 24, 20, minute++ % 60, 0});
    if (result.posted != 120) state.SkipWithError("not every score was posted");
  }
}
BENCHMARK(PostingARoundOf120)->Unit(benchmark::kMillisecond);

void ResultsAndStandingsOver30Rounds(benchmark::State& state) {
  const test::TempFolder dir;
  Round round = test::RoundOf(test::RoundLeague(120));
  PlaceGroups(round, DrawGroups(round));
  for (int week = 0; week < 30; ++week) {
    for (std::size_t i = 0; i < round.players.size(); ++i)
      round.players[i].gross = 75 + static_cast<int>((i * 7 + static_cast<std::size_t>(week) * 3) % 25);
    round.number = week + 1;  // thirty rounds of one day keep the season one year
    WriteRound(dir.Path(), round);
  }
  for (auto _ : state) {
    int season = 0;
    const std::vector<Round> rounds = SeasonRounds(dir.Path(), season);
    for (const Round& r : rounds) benchmark::DoNotOptimize(RoundResults(r, kDefaultPoints).size());
    benchmark::DoNotOptimize(Standings(rounds, kDefaultPoints).size());
  }
}
BENCHMARK(ResultsAndStandingsOver30Rounds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fairlog
