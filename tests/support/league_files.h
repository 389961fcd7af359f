#pragma once
// Builds golfer records and data files for tests.
#include <initializer_list>
#include <string>
#include <vector>

#include "records/golfer_record.h"

namespace fairlog::test {

struct Score {
  int date;
  int score;
  float rating;
  float slope;
};

GolferRecord MakeGolfer(const std::string& key, const std::string& last = "", const std::string& first = "",
                        char tee = ' ', float index = 0.0f, std::initializer_list<Score> scores = {});
std::string EncodeLeague(const std::vector<GolferRecord>& golfers);
void WriteLeague(const std::string& path, const std::vector<GolferRecord>& golfers);
// A league of n golfers with keys GOLFER001.., shuffled out of key order.
std::vector<GolferRecord> NumberedLeague(int n);

}  // namespace fairlog::test
