#pragma once
// What the round of the week takes from League.toml: [results] points, the
// points of places 1, 2, 3..., and [round] flights and flight_size, how many
// flights a field makes (the rest of the settings, the handicap rule and its
// allowance among them, are read where every program reads them).
#include <string>

#include "handicap/league_settings.h"
#include "round_data/round_draw.h"
#include "round_data/round_results.h"

namespace fairlog {

inline constexpr std::string_view kResultsTable = "results";

// The points of the table; the default without the key. A value that is not
// a list of whole numbers from 0 up is a SettingsError naming the file, the
// line and the key.
PointsTable ReadPointsTable(const SettingsTable& table);
// The points of the league folder's League.toml.
PointsTable ReadPointsTable(const std::string& folder);

inline constexpr std::string_view kRoundTable = "round";
// [round] flights (1 to 8, default 4) and flight_size (1 to 40, default 3);
// a bad value or an unknown key is a SettingsError naming the file, the line
// and the key.
FlightRule ReadFlightRule(const SettingsTable& table);
FlightRule ReadFlightRule(const std::string& folder);

}  // namespace fairlog
