// The handicap index from the score slots and the course handicap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "handicap/handicap.h"

namespace fairlog::test {
namespace {

// Values are given by position, as in {85, 70, 113}. A slope of 0 or below means the course has
// none, and the table expects such a round to count as if it were 113.
struct Round {
  int score;
  float rating, slope;
};

struct IndexCase {
  const char* what;
  std::vector<Round> rounds;
  float index;  // bit for bit, as the single the record stores
};

// A case shows in the test's name by its own name, not by its bytes.
void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.what; }

// Fills the slots from 1 up in the order of the rounds, leaving slot 0 and those past the last
// round as the caller had them. The count goes into the record and the scores into the slots, so
// ComputeHandicap must be given both from the same call.
GolferRecord WithRounds(const std::vector<Round>& rounds, ScoreSlots& slots) {
  GolferRecord record;
  int k = 1;
  for (const Round& r : rounds) {
    const auto at = static_cast<std::size_t>(k++);
    slots.score[at] = static_cast<std::int16_t>(r.score);
    slots.courseRating[at] = r.rating;
    slots.slope[at] = r.slope;
  }
  record.SetScoreCount(static_cast<int>(rounds.size()));
  return record;
}

// Scores climb by one, so the lowest come first: Series(72, 20) is 72 to 91, and on 70.0/113 its
// ten lowest differentials are 2.0 to 11.0. They average 6.5, and 0.96 of that is the 6.24 in the
// table.
std::vector<Round> Series(int first, int count, float rating = 70.0f, float slope = 113.0f) {
  std::vector<Round> rounds;
  for (int i = 0; i < count; ++i) rounds.push_back({first + i, rating, slope});
  return rounds;
}

class HandicapIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(HandicapIndex, WorkedCase) {
  const IndexCase& c = GetParam();
  ScoreSlots slots;
  GolferRecord record = WithRounds(c.rounds, slots);
  const ScoreSlots before = slots;
  ComputeHandicap(record, slots);
  // Compared exactly, with no tolerance, so a change in the order or precision of the arithmetic
  // fails here even if it moves the result by a single float step.
  EXPECT_EQ(record.handicapIndex, c.index) << c.what;
  EXPECT_EQ(record.ScoreCount(), static_cast<int>(c.rounds.size())) << c.what;
  // The slots themselves keep their order; only the working array is sorted.
  EXPECT_EQ(slots.score, before.score) << c.what;
  EXPECT_EQ(slots.courseRating, before.courseRating) << c.what;
}

// Each expected index is 0.96 times the average of the lowest differentials. Of the twelve scores,
// 80 to 83 give 10.0 to 13.0, an average of 11.5 and an index of 11.04. Tests are named by
// position (case0, case1), as googletest does not accept the spaces in the descriptions; a case
// inserted in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, HandicapIndex,
    ::testing::Values(
        IndexCase{"four scores give no index", Series(60, 4), 0.0f},
        // 20.0 x 0.96 rounds to 19.1999988..., one step below the single 19.2f.
        IndexCase{"five 90s on 70.0/113", std::vector<Round>(5, Round{90, 70.0f, 113.0f}), 19.19999885559082f},
        IndexCase{"five 90s on 70.0 without slope", std::vector<Round>(5, Round{90, 70.0f, 0.0f}), 19.19999885559082f},
        IndexCase{"a negative slope counts as none", std::vector<Round>(5, Round{90, 70.0f, -10.0f}),
                  19.19999885559082f},
        IndexCase{"twelve scores average their four lowest",
                  {{85, 70, 113},
                   {82, 70, 113},
                   {89, 70, 113},
                   {80, 70, 113},
                   {91, 70, 113},
                   {83, 70, 113},
                   {87, 70, 113},
                   {81, 70, 113},
                   {90, 70, 113},
                   {84, 70, 113},
                   {88, 70, 113},
                   {86, 70, 113}},
                  11.039999961853027f},
        IndexCase{"twenty scores average their ten lowest", Series(72, 20), 6.239999771118164f},
        IndexCase{"a round under the rating sorts first",
                  {{90, 70, 113}, {90, 70, 113}, {68, 70, 113}, {90, 70, 113}, {90, 70, 113}},
                  -1.9199999570846558f},
        IndexCase{"several courses and slopes, two lowest of seven",
                  {{85, 71.2f, 130},
                   {88, 72.5f, 116},
                   {84, 73.5f, 124},
                   {95, 71.2f, 130},
                   {90, 70, 0},
                   {83, 72.5f, 116},
                   {99, 73.5f, 124}},
                  9.502558708190918f},
        IndexCase{"two rounds under the rating",
                  {{66, 71.2f, 130}, {67, 72.5f, 116}, {84, 73.5f, 124}, {95, 71.2f, 130}, {90, 70, 0}},
                  -5.1434478759765625f}),
    [](const auto& tp) { return "case" + std::to_string(tp.index); });

// Below five scores nothing is used; from 17 to 20 each further score adds one, from 7 up to 10. A
// count of 25 is held at the value for twenty.
TEST(HandicapCount, DifferentialsUsedByScoreCount) {
  const int expected[21] = {0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 9, 10};
  for (int n = 0; n <= 20; ++n) EXPECT_EQ(DifferentialsUsed(n), expected[n]) << n;
  EXPECT_EQ(DifferentialsUsed(25), 10);
}

TEST(HandicapCount, TotalScoresIsReadAndWrittenBack) {
  struct Case {
    const char* stored;
    const char* written;
  };
  for (const Case c : {Case{"   ", " 0 "}, Case{" 5 ", " 5 "}, Case{"25 ", " 20"}, Case{"-3 ", " 0 "}}) {
    ScoreSlots slots = {};
    GolferRecord record = WithRounds(std::vector<Round>(20, Round{90, 70, 113}), slots);
    // Set after WithRounds, which stores a count of its own. ComputeHandicap has to read this
    // text, limit it to 0 to 20 and write it back three characters wide: blank and -3 become 0, 25
    // becomes 20.
    record.totalScores = c.stored;
    record.handicapIndex = 33.0f;
    ComputeHandicap(record, slots);
    EXPECT_EQ(record.totalScores, c.written) << c.stored;
  }
}

TEST(HandicapCount, OnlyTheCountedSlotsTakePart) {
  // Slots past the count hold old values that must not be counted.
  ScoreSlots slots;
  GolferRecord record = WithRounds(Series(60, 20), slots);
  record.SetScoreCount(5);
  // Slots 6 to 20 still hold 65 to 79, all better than 90. Any of them let in would bring the
  // lowest differential from 20.0 down to 9.0 or less, and the index would miss 19.2.
  for (int i = 1; i <= 5; ++i) slots.score[static_cast<std::size_t>(i)] = 90;
  ComputeHandicap(record, slots);
  EXPECT_EQ(record.handicapIndex, 19.19999885559082f);
}

TEST(CourseHandicap, RoundsToTheNearestHalvesToEven) {
  struct Case {
    float index, slope;
    int expected;
  };
  // The value rounded is index x slope / 113. At slope 113 the index itself is rounded, so 12.5
  // goes down to 12 and 13.5 up to 14. 10.0 on 124 is 10.97, so 11. A slope of 0 gives 0 here,
  // unlike in the differentials.
  for (const Case c : {Case{19.19999885559082f, 130, 22}, Case{12.5f, 113, 12}, Case{13.5f, 113, 14},
                       Case{2.5f, 113, 2}, Case{3.5f, 113, 4}, Case{-2.5f, 113, -2}, Case{-1.92f, 130, -2},
                       Case{19.2f, 0, 0}, Case{0.0f, 124, 0}, Case{10.0f, 124, 11}}) {
    EXPECT_EQ(CourseHandicap(c.index, c.slope), c.expected) << c.index << " on " << c.slope;
  }
}

TEST(CourseHandicap, ADamagedIndexGivesItsFullValueForTheNumberFormsToShowAsTooWide) {
  EXPECT_EQ(CourseHandicap(1e6f, 113), 1e6);
  EXPECT_EQ(CourseHandicap(-1e6f, 226), -2e6);
  // The product, about 3.45e38, is beyond the largest float, so both the calculation and the
  // result need double. An integer result could not carry this, nor the NaN and infinity below.
  EXPECT_EQ(CourseHandicap(3e38f, 130), std::nearbyint(static_cast<double>(3e38f) * 130 / 113));
  EXPECT_TRUE(std::isnan(CourseHandicap(std::numeric_limits<float>::quiet_NaN(), 130)));
  EXPECT_TRUE(std::isinf(CourseHandicap(std::numeric_limits<float>::infinity(), 130)));
}

}  // namespace
}  // namespace fairlog::test
