/*
 * Asks for the values of a score and has the score rule judge each answer while the prompt is
 * still open. Date and score go through AskWhole; rating and slope go through AskOrHome, where 0
 * stands for the home course value.
 */
#include "main/score_answers.h"

#include <cmath>

#include "handicap/score_entry.h"
#include "handicap/score_rule.h"
#include "screen/entry.h"
#include "text/numform.h"

namespace fairlog {
namespace {

// What the rule says of a value: the words of its refusal, which text that
// is no number ("Jan 1, 2027") gets too.
std::string RuleOf(ScoreValue which, const HandicapRule& rule = {}) {
  return ValueRefusal(which, std::nan(""), rule).value_or("");
}

std::int16_t AskWhole(Console& con, int row, int col, std::string_view prompt, ScoreValue which) {
  // The rule takes only whole numbers a record holds.
  return static_cast<std::int16_t>(ReadCheckedNumber(
      con, row, col, prompt, [which](double v) { return ValueRefusal(which, v); }, RuleOf(which)));
}

float AskOrHome(Console& con, int row, int col, std::string_view prompt, ScoreValue which, float home,
                const HandicapRule& rule = {}) {
  // Holding rule by reference works because even the default argument lives until the call of
  // AskOrHome ends, and the prompt is over by then.
  const auto refusal = [which, home, &rule](double v) -> std::optional<std::string> {
    if (v != 0.0) return ValueRefusal(which, v, rule);
    // The answer is 0, so the home value is what would be stored and must pass the same rule. With
    // a home slope of 120, typing 113 gives 113 and typing 0 gives 120.
    if (ValueRefusal(which, home, rule)) return kSetHomeCourse;
    return std::nullopt;
  };
  return OrHomeValue(ToSingle(ReadCheckedNumber(con, row, col, prompt, refusal, RuleOf(which, rule))), home);
}

}  // namespace

std::int16_t AskDate(Console& con, int row, int col, std::string_view prompt, const DateTime* today) {
  if (today == nullptr) return AskWhole(con, row, col, prompt, ScoreValue::Date);
  return static_cast<std::int16_t>(ReadCheckedNumber(con, row, col, prompt, [today](double v) {
    // The play day is compared with today only for a value the date rule has taken.
    if (auto refusal = ValueRefusal(ScoreValue::Date, v)) return refusal;
    return PlayDayRefusal(v, *today);
  }));
}

std::int16_t AskScore(Console& con, int row, int col, std::string_view prompt) {
  return AskWhole(con, row, col, prompt, ScoreValue::Score);
}

float AskCourseRating(Console& con, int row, int col, std::string_view prompt, float home, const HandicapRule& rule) {
  return AskOrHome(con, row, col, prompt, ScoreValue::CourseRating, home, rule);
}

float AskSlope(Console& con, int row, int col, std::string_view prompt, float home) {
  return AskOrHome(con, row, col, prompt, ScoreValue::Slope, home);
}

}  // namespace fairlog
