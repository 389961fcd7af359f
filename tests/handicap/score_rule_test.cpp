// What a score entry may hold.
#include "handicap/score_rule.h"
#include "records/score_date.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <ostream>

namespace fairlog {
namespace {

// NaN compares false with every bound, so a check that only asks whether a value is below the low
// or above the high end would let it through. The Date, CourseRating and Slope cases hold the rule
// to refusing it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One value put to the rule. The value is a double for all four kinds, so fractions, negatives and
// numbers too large for a slot can be tried before any narrowing.
struct Case {
  const char* name;
  ScoreValue which;
  double value;
  bool taken;
};

// Shown by its name, so that the test's name stays the same from run to run.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ScoreRule : public ::testing::TestWithParam<Case> {};

// ValueRefusal answers with the text of the refusal, or with nothing when the value is taken, so
// an empty answer must match taken.
TEST_P(ScoreRule, TakesARealValueAndRefusesTheRest) {
  const Case& c = GetParam();
  const auto refusal = ValueRefusal(c.which, c.value);
  EXPECT_EQ(!refusal.has_value(), c.taken) << ValueName(c.which) << " " << c.value;
}

// Dates are read as MMDDY: 12106 is month 12, day 10, year digit 6, and 1012 is month 1, day 01,
// year digit 2. By the same split 106 and 12 have month 0, and 12006 has day 0. One year digit
// does not settle the decade, and 2296, a 29 February, is taken. For ratings and slopes the cases
// sit on each limit and just beyond it; 0 means none for a date and a slope, but is refused for a
// score and a rating.
const Case kCases[] = {
    {"DateNone", ScoreValue::Date, 0, true},
    {"Date10December6", ScoreValue::Date, 12106, true},
    {"Date1January2", ScoreValue::Date, 1012, true},
    {"Date29February", ScoreValue::Date, 2296, true},
    {"Date31December", ScoreValue::Date, 12319, true},
    {"Date31January", ScoreValue::Date, 1319, true},
    {"Date30April", ScoreValue::Date, 4309, true},
    {"DateMonth13", ScoreValue::Date, 13456, false},
    {"DateMonth0", ScoreValue::Date, 106, false},
    {"Date30February", ScoreValue::Date, 2306, false},
    {"Date31April", ScoreValue::Date, 4319, false},
    {"DateDay0", ScoreValue::Date, 12006, false},
    {"DateSixDigits", ScoreValue::Date, 121026, false},
    {"DateSlashesReadAs12", ScoreValue::Date, 12, false},
    {"DateNegative", ScoreValue::Date, -12106, false},
    {"DateFraction", ScoreValue::Date, 12106.5, false},
    {"DateNaN", ScoreValue::Date, kNaN, false},
    {"Score18", ScoreValue::Score, 18, true},
    {"Score85", ScoreValue::Score, 85, true},
    {"Score200", ScoreValue::Score, 200, true},
    {"Score0", ScoreValue::Score, 0, false},
    {"Score17", ScoreValue::Score, 17, false},
    {"Score201", ScoreValue::Score, 201, false},
    {"Score300", ScoreValue::Score, 300, false},
    {"ScoreFraction", ScoreValue::Score, 85.4, false},
    {"ScoreNegative", ScoreValue::Score, -85, false},
    {"ScoreInfinite", ScoreValue::Score, kInfinity, false},
    {"Rating20", ScoreValue::CourseRating, 20.0, true},
    {"RatingNineHoles", ScoreValue::CourseRating, 35.2, true},
    {"Rating72_8", ScoreValue::CourseRating, 72.8, true},
    {"Rating90", ScoreValue::CourseRating, 90.0, true},
    {"Rating0", ScoreValue::CourseRating, 0.0, false},
    {"Rating19_9", ScoreValue::CourseRating, 19.9, false},
    {"Rating90_1", ScoreValue::CourseRating, 90.1, false},
    {"Rating113", ScoreValue::CourseRating, 113, false},
    {"RatingNaN", ScoreValue::CourseRating, kNaN, false},
    {"SlopeNone", ScoreValue::Slope, 0, true},
    {"Slope55", ScoreValue::Slope, 55, true},
    {"Slope113", ScoreValue::Slope, 113, true},
    {"Slope155", ScoreValue::Slope, 155, true},
    {"SlopeFraction", ScoreValue::Slope, 120.5, true},
    {"Slope20", ScoreValue::Slope, 20, false},
    {"Slope54", ScoreValue::Slope, 54, false},
    {"Slope156", ScoreValue::Slope, 156, false},
    {"SlopeNegative", ScoreValue::Slope, -113, false},
    {"SlopeNaN", ScoreValue::Slope, kNaN, false},
};

// GoogleTest needs these names to be unique and made of letters, digits and underscores, which is
// why 72.8 is written Rating72_8.
INSTANTIATE_TEST_SUITE_P(Values, ScoreRule, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ScoreRuleText, EachRefusalNamesTheRuleWithAnExample) {
  EXPECT_EQ(DateRefusal(13456), "A date is MMDDY, e.g. 12016 for 1 December 2026");
  EXPECT_EQ(ScoreRefusal(0), "A score is a whole number from 18 to 200");
  EXPECT_EQ(CourseRatingRefusal(0), "A course rating is from 20.0 to 90.0, such as 72.5 or 35.2");
  EXPECT_EQ(SlopeRefusal(20), "A slope is from 55 to 155, such as 113, or 0 for none");
  // The date of the example is one the rule takes, and the day it names.
  EXPECT_EQ(DateRefusal(12016), std::nullopt);
  // The stored date has a single year digit, so the day it stands for depends on today. From 15
  // June 2026 the digit 6 resolves to 2026, although 1 December is still to come.
  DateTime today{};
  today.year = 2026;
  today.month = 6;
  today.day = 15;
  const CalendarDay day = StoredDateDay(12016, today);
  EXPECT_EQ((std::array<int, 3>{day.year, day.month, day.day}), (std::array<int, 3>{2026, 12, 1}));
  // Each fits on the message row after "Redo from start" and a blank.
  for (ScoreValue which : {ScoreValue::Date, ScoreValue::Score, ScoreValue::CourseRating, ScoreValue::Slope})
    EXPECT_LE(ValueRefusal(which, -1.0)->size(), 80u - 16u) << ValueName(which);
}

TEST(ScoreRuleEntry, AWholeEntryListsEveryValueOutsideTheRuleInOrder) {
  EXPECT_TRUE(EntryRefusals(ScoreEntry{12106, 85, 72.8f, 108.0f}).empty());
  EXPECT_TRUE(EntryRefusals(ScoreEntry{0, 82, 72.0f, 0.0f}).empty());  // an existing handicap's score
  const auto refused = EntryRefusals(ScoreEntry{13456, 85, 0.0f, 20.0f});
  // The size is asserted first because the lines after it index into the list. The score of 85 is
  // good and must leave no gap between the date and the rating.
  ASSERT_EQ(refused.size(), 3u);
  EXPECT_EQ(refused[0], (RefusedValue{ScoreValue::Date, 13456, *DateRefusal(13456)}));
  EXPECT_EQ(refused[1].which, ScoreValue::CourseRating);
  EXPECT_EQ(refused[2].which, ScoreValue::Slope);
  EXPECT_EQ(refused[2].value, 20.0);
  // Date 0 and slope 0 pass as none, which leaves the other two values of an empty slot refused.
  EXPECT_EQ(EntryRefusals(ScoreEntry{}).size(), 2u);  // an empty slot: score and rating
}

}  // namespace
}  // namespace fairlog
