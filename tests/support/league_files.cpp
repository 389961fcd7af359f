/*
 * Makes golfer records in memory and packs them into the bytes of a league file. One record is
 * filled field by field, the encoded records are joined end to end with nothing between them, and
 * the result is written as one file.
 */
#include "support/league_files.h"

#include <cstdio>

#include "support/tmux_harness.h"

namespace fairlog::test {

GolferRecord MakeGolfer(const std::string& key, const std::string& last, const std::string& first, char tee,
                        float index, std::initializer_list<Score> scores) {
  GolferRecord r;
  r.keyName = FitField(key, GolferRecord::kKeyNameWidth);
  r.lastName = FitField(last, GolferRecord::kLastNameWidth);
  r.firstName = FitField(first, GolferRecord::kFirstNameWidth);
  r.teeType = tee;
  r.handicapIndex = index;
  int k = 1;
  for (const Score& s : scores) {
    // Entries count from 1, so the scores keep the order given; date and score are narrowed to 16
    // bits.
    r.Entry(k++) = ScoreEntry{static_cast<std::int16_t>(s.date), static_cast<std::int16_t>(s.score), s.rating, s.slope};
  }
  r.SetScoreCount(static_cast<int>(scores.size()));
  return r;
}

std::string EncodeLeague(const std::vector<GolferRecord>& golfers) {
  std::string bytes;
  for (const auto& g : golfers) {
    auto b = g.Encode();
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return bytes;
}

void WriteLeague(const std::string& path, const std::vector<GolferRecord>& golfers) {
  WriteFile(path, EncodeLeague(golfers));
}

// For n = 5 the numbers come out as 1, 5, 4, 3, 2. 7919 is prime, so none repeats unless n is a
// multiple of it.
std::vector<GolferRecord> NumberedLeague(int n) {
  std::vector<GolferRecord> golfers;
  for (int i = 0; i < n; ++i) {
    // A fixed stride that visits every number once puts the file out of key order.
    const int number = (i * 7919) % n + 1;
    char key[32];
    std::snprintf(key, sizeof key, "GOLFER%03d", number);
    golfers.push_back(MakeGolfer(key, "LAST" + std::to_string(number), "FIRST", 'W', 10.0f));
  }
  return golfers;
}

}  // namespace fairlog::test
