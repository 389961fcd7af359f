#pragma once
// Which rule the league computes its handicaps by, from the [handicap] table
// of League.toml: the league's own rule (the default) or the current rules
// of handicapping. The rule is chosen once when a program opens the league
// and passed as a value to everything that computes a handicap.
#include <string>

#include "handicap/league_settings.h"

namespace fairlog {

struct HandicapRule {
  enum class Kind { League, Current };
  // What the course handicap places of the screens and printouts show under
  // the current rule; exports carry both.
  enum class Shown { Course, Playing };
  Kind kind = Kind::League;
  int allowance = 100;  // percent of the course handicap that is played
  Shown show = Shown::Course;

  bool IsCurrent() const { return kind == Kind::Current; }
  // The most a hole counts for handicap purposes: the equitable stroke
  // control table of the league's rule (its last edition before 2020), net
  // double bogey under the current rule.
  enum class HoleLimit { EquitableStrokeControl, NetDoubleBogey };
  HoleLimit HoleScoreLimit() const {
    return IsCurrent() ? HoleLimit::NetDoubleBogey : HoleLimit::EquitableStrokeControl;
  }
  // Whether a course handicap adds the course rating less par.
  bool AddsRatingLessPar() const { return IsCurrent(); }
  // Whether a course handicap's half goes up (the league's rule rounds it to
  // the even neighbour).
  bool RoundsHalfUp() const { return IsCurrent(); }
  bool operator==(const HandicapRule&) const = default;
};

// The settings of [handicap]; an unknown key or a bad value is a
// SettingsError naming the file, the line and the key.
HandicapRule ReadHandicapRule(const SettingsTable& table);
// The rule of the league folder (the league's own when League.toml or the
// table is missing).
HandicapRule ReadHandicapRule(const std::string& folder);

// The keys of [handicap] and the value each has in a rule, as League.toml
// writes it ("\"current\"", "95").
inline constexpr std::string_view kHandicapTable = "handicap";
inline constexpr std::string_view kHandicapKeys[] = {"rule", "allowance", "show"};
std::string SettingValue(const HandicapRule& rule, std::string_view key);

}  // namespace fairlog
