/*
 * Turns two tables of the league's settings into the points by place and the flight limits. Each
 * folder overload reads the settings at every call and passes one table to the overload that
 * checks it, so both ways in keep the same limits. Nothing is returned from a table with an
 * unknown key or a value out of range.
 */
#include "round_data/round_settings.h"

namespace fairlog {
namespace {

// The fewest players a flight may be asked to have, at most.
constexpr int kMostInAFlight = 40;

}  // namespace

PointsTable ReadPointsTable(const SettingsTable& table) {
  static constexpr std::string_view kKeys[] = {"points"};
  table.OnlyKeys(kKeys);
  const auto list = table.WholeList("points");
  if (!list) return kDefaultPoints;
  PointsTable points;
  for (long p : *list) {
    // The upper bound also keeps the narrowing from long to int below lossless.
    if (p < 0 || p > 1000000) table.Fail("points", "each place's points must be a whole number from 0 up");
    points.push_back(static_cast<int>(p));
  }
  return points;
}

PointsTable ReadPointsTable(const std::string& folder) {
  return ReadPointsTable(LeagueSettings::Read(folder).Table(kResultsTable));
}

FlightRule ReadFlightRule(const SettingsTable& table) {
  static constexpr std::string_view kKeys[] = {"flights", "flight_size"};
  table.OnlyKeys(kKeys);
  // The two keys are independent: one that is left out keeps the value FlightRule starts with.
  FlightRule rule;
  if (const auto flights = table.Whole("flights")) {
    if (*flights < 1 || *flights > kMostFlights)
      table.Fail("flights", "is the most flights a round makes, from 1 to " + std::to_string(kMostFlights) +
                                " (4: flights A to D)");
    rule.flights = static_cast<int>(*flights);
  }
  if (const auto size = table.Whole("flight_size")) {
    if (*size < 1 || *size > kMostInAFlight)
      table.Fail("flight_size", "is the fewest players a flight may have, from 1 to " + std::to_string(kMostInAFlight) +
                                    " (3: a flight of three at least)");
    rule.flightSize = static_cast<int>(*size);
  }
  return rule;
}

FlightRule ReadFlightRule(const std::string& folder) {
  return ReadFlightRule(LeagueSettings::Read(folder).Table(kRoundTable));
}

}  // namespace fairlog
