// Play hole by hole at its largest: posting a round of 120 players by holes
// (each card settled hole by hole to its maximum, then the backup, the round
// written twice and LeagData.Ran replaced whole, every flush); results and
// skins, gross and net with carry-over, and the season's skins over 30 such
// rounds read from their files.
#include <benchmark/benchmark.h>

#include "holes/holes_fixture.h"
#include "records/league_files.h"
#include "round/round_fixture.h"
#include "round_data/round_draw.h"
#include "round_data/round_holes.h"
#include "round_data/round_posting.h"
#include "round_data/round_results.h"
#include "round_data/round_skins.h"
#include "support/league_files.h"
#include "support/temp_folder.h"

namespace fairlog {
namespace {

// A round of 120 by holes, every card typed: bogey golf with a double now and
// then and a hole picked up here and there.
Round RoundByHoles(const std::vector<GolferRecord>& league, int week) {
  Round round = test::RoundOf(league);
  round.course.holes = test::QuarryOakHoles();
  round.byHoles = true;
  PlaceGroups(round, DrawGroups(round));
  for (std::size_t i = 0; i < round.players.size(); ++i) {
    RoundPlayer& p = round.players[i];
    const auto holes = HolesPlayed(round, p.tee);
    p.holeScores.clear();
    for (std::size_t h = 0; h < holes->par.size(); ++h) {
      const std::size_t roll = (i * 7 + h * 5 + static_cast<std::size_t>(week) * 3) % 11;
      p.holeScores.push_back(roll == 0 ? kPickedUp : holes->par[h] + static_cast<int>(roll % 3));
    }
  }
  return round;
}

void PostingARoundOf120ByHoles(benchmark::State& state) {
  const test::TempFolder dir;
  const auto league = test::RoundLeague(120);
  const Round round = RoundByHoles(league, 0);
  int minute = 0;
  for (auto _ : state) {
    state.PauseTiming();
    test::WriteLeague(dir.PathOf(kDataFileName), league);
    Round fresh = round;
    WriteRound(dir.Path(), fresh);
    state.ResumeTiming();
    for (RoundPlayer& p : fresh.players) SettleCard(fresh, p, HandicapRule{});
    const PostingResult result = PostRound(dir.Path(), fresh, DateTime{2026, 12, 24, 20, minute++ % 60, 0});
    if (result.posted != 120) state.SkipWithError("not every card was posted");
  }
}
BENCHMARK(PostingARoundOf120ByHoles)->Unit(benchmark::kMillisecond);

void ResultsAndSkinsOver30RoundsByHoles(benchmark::State& state) {
  const test::TempFolder dir;
  const auto league = test::RoundLeague(120);
  for (int week = 0; week < 30; ++week) {
    Round round = RoundByHoles(league, week);
    for (RoundPlayer& p : round.players) SettleCard(round, p, HandicapRule{});
    round.number = week + 1;  // thirty rounds of one day keep the season one year
    WriteRound(dir.Path(), round);
  }
  for (auto _ : state) {
    int season = 0;
    const std::vector<Round> rounds = SeasonRounds(dir.Path(), season);
    for (const Round& r : rounds) {
      benchmark::DoNotOptimize(RoundResults(r, kDefaultPoints).size());
      benchmark::DoNotOptimize(Skins(r, SkinsKind::Gross, true).unwon);
      benchmark::DoNotOptimize(Skins(r, SkinsKind::Net, true).unwon);
    }
    benchmark::DoNotOptimize(Standings(rounds, kDefaultPoints).size());
    benchmark::DoNotOptimize(SeasonSkins(rounds, SkinsKind::Gross, true).size());
    benchmark::DoNotOptimize(SeasonSkins(rounds, SkinsKind::Net, true).size());
  }
}
BENCHMARK(ResultsAndSkinsOver30RoundsByHoles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fairlog
