#pragma once
// What a score entry may hold: the one rule that every place taking a date,
// score, course rating or slope applies (the score screens, the import, the
// check of a stored league). Each value is judged on its own as a number, so
// that a fraction typed for a whole value is caught before any rounding.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "handicap/handicap_rule.h"
#include "records/golfer_record.h"
#include "system/clock.h"

namespace fairlog {

enum class ScoreValue { Date, Score, CourseRating, Slope };

inline constexpr int kLowestScore = 18;
inline constexpr int kHighestScore = 200;
// Nine-hole ratings are about 35, eighteen-hole ones about 70.
inline constexpr double kLowestCourseRating = 20.0;
inline constexpr double kHighestCourseRating = 90.0;
// The current handicap rule works on eighteen-hole rounds only.
inline constexpr double kLowestCurrentRuleRating = 50.0;
// 0 means the course has no slope; a real slope lies between these.
inline constexpr double kLowestSlope = 55.0;
inline constexpr double kHighestSlope = 155.0;

// Each gives nothing for a value a score entry may hold, and otherwise the
// rule it breaks, with an example, in words for the person who typed it.
// A date is 0 (no date) or MMDDY (the leading zero of the month may be left
// out: 1012 is 1 January of a year ending in 2); the year is one digit, so
// 29 February is always a day.
std::optional<std::string> DateRefusal(double date);
// Under a rule that keeps a history, which dates its scores by the day they
// were played: a date (DateRefusal passed) that stands for a day after
// today, which no score was played on.
std::optional<std::string> PlayDayRefusal(double date, const DateTime& today);
// A whole number from 18 to 200.
std::optional<std::string> ScoreRefusal(double score);
// From 20.0 to 90.0, and what the rule refuses besides (under the current
// handicap rule anything under 50.0, as that rule does not handle nine-hole
// rounds).
std::optional<std::string> CourseRatingRefusal(double rating, const HandicapRule& rule = {});
// 0 or from 55 to 155.
std::optional<std::string> SlopeRefusal(double slope);
std::optional<std::string> ValueRefusal(ScoreValue which, double value, const HandicapRule& rule = {});

// The name of a value in messages: "date", "score", "course rating", "slope".
std::string_view ValueName(ScoreValue which);

struct RefusedValue {
  ScoreValue which;
  double value;
  std::string rule;
  bool operator==(const RefusedValue&) const = default;
};
// Every value of the entry that breaks the rule, in the order date, score,
// course rating, slope; empty when the entry may be stored.
std::vector<RefusedValue> EntryRefusals(const ScoreEntry& entry, const HandicapRule& rule = {});

}  // namespace fairlog
