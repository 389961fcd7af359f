#include "round_data/round_settings.h"

namespace fairlog {

PointsTable ReadPointsTable(const SettingsTable& table) {
  static constexpr std::string_view kKeys[] = {"points"};
  table.OnlyKeys(kKeys);
  const auto list = table.WholeList("points");
  if (!list) return kDefaultPoints;
  PointsTable points;
  for (long p : *list) {
    if (p < 0 || p > 1000000) table.Fail("points", "each place's points must be a whole number from 0 up");
    points.push_back(static_cast<int>(p));
  }
  return points;
}

PointsTable ReadPointsTable(const std::string& folder) {
  return ReadPointsTable(LeagueSettings::Read(folder).Table(kResultsTable));
}

}  // namespace fairlog
