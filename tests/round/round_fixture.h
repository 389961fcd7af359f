#pragma once
// Rounds and leagues for the tests of the round of the week.
#include <algorithm>
#include <string>
#include <vector>

#include "handicap/handicap.h"
#include "records/course_stats.h"
#include "records/golfer_record.h"
#include "records/score_slots.h"
#include "round_data/round.h"
#include "round_data/round_draw.h"
#include "round_data/round_players.h"
#include "support/league_files.h"
#include "text/text.h"

namespace fairlog::test {

inline CourseStats QuarryOak() {
  CourseStats c;
  c.fields = {"Quarry Oak", "73.5", "72.5", "71.2", "124", "116", "113", "72", "71", "70"};
  return c;
}

// n golfers RND001.. with five scores each (so an index) on differing
// levels, tees W, B and R in turn.
inline std::vector<GolferRecord> RoundLeague(int n) {
  std::vector<GolferRecord> golfers;
  for (int i = 1; i <= n; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "RND%03d", i);
    const int score = 75 + (i * 37) % 30;
    GolferRecord g = MakeGolfer(key, "PLAYER" + std::to_string(i), "ANN", "WBR" [i % 3], 0.0f, {
      {12106, score, 72.5f, 116.0f}, {12096, score + 1, 72.5f, 116.0f}, {12086, score + 2, 72.5f, 116.0f},
          {12076, score + 3, 72.5f, 116.0f}, {
        12066, score + 4, 72.5f, 116.0f
      }
    });
    ScoreSlots slots;
    slots.LoadFrom(g);
    ComputeHandicap(g, slots);
    golfers.push_back(g);
  }
  return golfers;
}

// Golfers whose key order runs against their handicap order: the first key
// (ADAMS) has the highest index, the last the lowest; five equal scores each,
// two strokes apart. The file holds them in neither order: the
// second, fourth... key first, then the first, third... (at most 16).
inline std::vector<GolferRecord> ReversedLeague(int n) {
  static const char* const kNames[] = {"ADAMS",  "BAKER", "BROWN", "CLARK", "DAVIS", "EVANS", "FOSTER", "GREEN",
                                       "HARRIS", "JONES", "KING",  "LEWIS", "MOORE", "NASH",  "OWEN",   "PRICE"};
  std::vector<GolferRecord> byKey;
  for (int i = 0; i < n && i < 16; ++i) {
    const int s = 100 - 2 * i;
    std::string last = kNames[i];
    for (std::size_t c = 1; c < last.size(); ++c) last[c] = static_cast<char>(last[c] - 'A' + 'a');
    GolferRecord g =
        MakeGolfer(kNames[i], last, std::string(1, static_cast<char>('A' + i)) + "nn", "WBR" [i % 3], 0.0f, {
          {12106, s, 72.5f, 116.0f}, {12096, s, 72.5f, 116.0f}, {12086, s, 72.5f, 116.0f}, {12076, s, 72.5f, 116.0f}, {
            12066, s, 72.5f, 116.0f
          }
        });
    ScoreSlots slots;
    slots.LoadFrom(g);
    ComputeHandicap(g, slots);
    byKey.push_back(g);
  }
  std::vector<GolferRecord> file;
  for (std::size_t i = 1; i < byKey.size(); i += 2) file.push_back(byKey[i]);
  for (std::size_t i = 0; i < byKey.size(); i += 2) file.push_back(byKey[i]);
  return file;
}

// The keys of the golfers, lowest index first.
inline std::vector<std::string> KeysByIndex(std::vector<GolferRecord> golfers) {
  std::stable_sort(golfers.begin(), golfers.end(),
                   [](const GolferRecord& a, const GolferRecord& b) { return a.handicapIndex < b.handicapIndex; });
  std::vector<std::string> keys;
  for (const GolferRecord& g : golfers) keys.push_back(TrimRight(g.keyName));
  return keys;
}

// A round of the golfers of the league on the home course, flights set.
inline Round RoundOf(const std::vector<GolferRecord>& league, ScheduleKind start = ScheduleKind::FirstTee,
                     DrawMethod method = DrawMethod::Abcd, std::uint64_t seed = 42) {
  Round r;
  r.date = 12246;
  r.year = 2026;
  r.course = CourseOfRound(QuarryOak(), true);
  r.start = start;
  r.firstTime = "0800";
  r.method = method;
  r.seed = seed;
  std::vector<int> records;
  for (std::size_t i = 0; i < league.size(); ++i) {
    r.players.push_back(PlayerOfRound(league[i], r.course, HandicapRule{}));
    records.push_back(static_cast<int>(i) + 1);
  }
  SetFlights(r, records);
  return r;
}

}  // namespace fairlog::test
