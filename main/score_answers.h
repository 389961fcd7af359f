#pragma once
// The four values of a new score as the score screens ask them, each asked
// again until the score rule takes it.
#include <cstdint>
#include <string_view>

#include "handicap/handicap_rule.h"
#include "system/clock.h"

namespace fairlog {

class Console;

// Said where a score needs the home course values and they are not set.
inline constexpr const char* kSetHomeCourse = "Set the home course first (main menu item 1)";

// A date after today is refused too when today is given (a rule that keeps
// a history, which dates each score by its play).
std::int16_t AskDate(Console& con, int row, int col, std::string_view prompt, const DateTime* today = nullptr);
// An empty answer is 0, which is refused: no score is stored by a slip of Enter.
std::int16_t AskScore(Console& con, int row, int col, std::string_view prompt);
// An empty or zero course rating or slope takes the home course value of the
// tees, which must itself be one the rule takes: when it is not (no home
// course yet), the answer is refused with "Set the home course first".
float AskCourseRating(Console& con, int row, int col, std::string_view prompt, float home, const HandicapRule& rule);
float AskSlope(Console& con, int row, int col, std::string_view prompt, float home);

}  // namespace fairlog
