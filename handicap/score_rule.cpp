/*
 * Judges the numbers of a score entry, answering each with nothing when it may stand or with a
 * sentence that tells the rule. EntryRefusals sends the four values of an entry through
 * ValueRefusal, which picks the check by kind; only the course rating also depends on the handicap
 * rule. Nothing is kept between calls, so the checks can run in any order.
 */
#include "handicap/score_rule.h"

#include <cmath>

#include "handicap/golfer_history.h"
#include "records/score_date.h"

namespace fairlog {
namespace {

bool Whole(double v) { return std::isfinite(v) && v == std::floor(v); }
// False for NaN as well.
bool Within(double v, double lowest, double highest) { return v >= lowest && v <= highest; }

int DaysIn(int month) {
  // The month must be 1 to 12, as it indexes the table directly; DateRefusal tests it first and
  // relies on && to stop there.
  constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1];
}

}  // namespace

std::optional<std::string> DateRefusal(double date) {
  if (date == 0.0) return std::nullopt;
  if (Whole(date) && Within(date, 1000.0, 99999.0)) {
    const int d = static_cast<int>(date);
    const int month = d / 1000;
    // 12016 gives month 12 and, from 1201 % 100, day 1; the last digit, the year, is not looked
    // at.
    const int day = d / 10 % 100;
    if (month >= 1 && month <= 12 && day >= 1 && day <= DaysIn(month)) return std::nullopt;
  }
  return "A date is MMDDY, e.g. 12016 for 1 December 2026";
}

std::optional<std::string> PlayDayRefusal(double date, const DateTime& today) {
  // A date that breaks the MMDDY rule gets no answer here, which also keeps the cast in range: the
  // largest date that passes is 12319.
  if (DateRefusal(date) || !PlayedAfter(static_cast<std::int16_t>(date), today)) return std::nullopt;
  const CalendarDay d = StoredDateDay(static_cast<int>(date), today);
  return "The date is " + DayOf(DateTime{d.year, d.month, d.day, 0, 0, 0, 0}) +
         ", after today: enter a score once it is played";
}

std::optional<std::string> ScoreRefusal(double score) {
  if (Whole(score) && Within(score, kLowestScore, kHighestScore)) return std::nullopt;
  return "A score is a whole number from 18 to 200";
}

std::optional<std::string> CourseRatingRefusal(double rating, const HandicapRule& rule) {
  // The handicap rule is asked only about a rating inside the general range, so NaN gets the
  // general sentence.
  if (Within(rating, kLowestCourseRating, kHighestCourseRating)) return rule.RatingRefusal(rating);
  return "A course rating is from 20.0 to 90.0, such as 72.5 or 35.2";
}

std::optional<std::string> SlopeRefusal(double slope) {
  if (slope == 0.0 || Within(slope, kLowestSlope, kHighestSlope)) return std::nullopt;
  return "A slope is from 55 to 155, such as 113, or 0 for none";
}

std::optional<std::string> ValueRefusal(ScoreValue which, double value, const HandicapRule& rule) {
  switch (which) {
    case ScoreValue::Date: return DateRefusal(value);
    case ScoreValue::Score: return ScoreRefusal(value);
    case ScoreValue::CourseRating: return CourseRatingRefusal(value, rule);
    case ScoreValue::Slope: return SlopeRefusal(value);
  }
  return std::nullopt;
}

std::string_view ValueName(ScoreValue which) {
  switch (which) {
    case ScoreValue::Date: return "date";
    case ScoreValue::Score: return "score";
    case ScoreValue::CourseRating: return "course rating";
    case ScoreValue::Slope: return "slope";
  }
  return "";
}

std::vector<RefusedValue> EntryRefusals(const ScoreEntry& e, const HandicapRule& rule) {
  const std::pair<ScoreValue, double> values[] = {
      {ScoreValue::Date, e.date},
      {ScoreValue::Score, e.score},
      {ScoreValue::CourseRating, e.courseRating},
      {ScoreValue::Slope, e.slope},
  };
  std::vector<RefusedValue> out;
  for (const auto& [which, value] : values)
    if (auto refusal = ValueRefusal(which, value, rule)) out.push_back({which, value, *refusal});
  return out;
}

}  // namespace fairlog
