#pragma once
// What the round of the week takes from League.toml, the league's own
// settings (written by hand; a missing file or table means the defaults):
// [results] points, the points of places 1, 2, 3...; [handicap] allowance,
// the percentage of the course handicap a player plays off.
#include <string>

#include "data/round_results.h"

namespace fairlog {

inline constexpr const char* kLeagueSettingsFile = "League.toml";

struct RoundSettings {
  PointsTable points = kDefaultPoints;
  double allowance = 100.0;  // percent
};
// FileError naming the file and the line when it cannot be read or a value
// is not of its kind.
RoundSettings ReadRoundSettings(const std::string& folder);

// The course handicap times the allowance, rounded half up.
int PlayingHandicap(double courseHandicap, double allowancePercent);

}  // namespace fairlog
