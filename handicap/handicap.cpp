/*
 * Works out the index from the score slots: each score becomes a differential, the differentials
 * are sorted from the lowest up, and the average of the lowest few times the factor is the index.
 * CourseHandicap then scales an index to the slope of one course.
 */
#include "handicap/handicap.h"

#include <cmath>
#include <utility>

#include "text/numform.h"

namespace fairlog {
namespace {

// The exchange sort whose bound shrinks to the place of the last exchange;
// slots 1 to n.
void SortDifferentials(std::array<float, ScoreSlots::kSlots + 1>& d, int n) {
  // After a pass, everything beyond the last exchange is in place, so the next pass stops there. A
  // pass without an exchange ends the sort, at once for n of 0 or 1.
  int bound = n;
  int last = 0;
  do {
    last = 0;
    for (int j = 1; j < bound; ++j) {
      const auto at = static_cast<std::size_t>(j);
      if (d[at] > d[at + 1]) {
        std::swap(d[at], d[at + 1]);
        last = j;
      }
    }
    if (last != 0) bound = last;
  } while (last != 0);
}

}  // namespace

int DifferentialsUsed(int scoreCount) {
  if (scoreCount < 5) return 0;
  // Integer division: 5 and 6 scores use 1, 16 use 6. From there each score adds one, 17 using 7
  // and 19 using 9.
  if (scoreCount <= 16) return (scoreCount - 3) / 2;
  if (scoreCount >= 20) return 10;
  return scoreCount - 10;
}

void ComputeHandicap(GolferRecord& record, ScoreSlots& slots) {
  int n = record.ScoreCount();
  if (n > ScoreSlots::kSlots) n = ScoreSlots::kSlots;
  if (n < 0) n = 0;  // a count typed negative means no scores
  for (int i = 1; i <= n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // Each step is rounded to a single before the next; carrying doubles through could change the
    // last digits of the index.
    const float d = ToSingle(static_cast<double>(slots.score[at]) - static_cast<double>(slots.courseRating[at]));
    // A slope of 0 or less leaves the plain difference, which also avoids dividing by zero.
    slots.differential[at] =
        slots.slope[at] > 0.0f
            ? ToSingle(static_cast<double>(d) / static_cast<double>(slots.slope[at]) * kStandardSlope)
            : d;
  }
  SortDifferentials(slots.differential, n);
  const int used = DifferentialsUsed(n);
  float index = 0.0f;
  if (used > 0) {
    float sum = 0.0f;
    for (int i = 1; i <= used; ++i)
      sum = ToSingle(static_cast<double>(sum) + static_cast<double>(slots.differential[static_cast<std::size_t>(i)]));
    const float average = ToSingle(static_cast<double>(sum) / used);
    index = ToSingle(static_cast<double>(average) * static_cast<double>(kIndexFactor));
  }
  record.handicapIndex = index;
  record.SetScoreCount(n);
}

double CourseHandicap(float index, float slope) {
  const double value = static_cast<double>(index) * static_cast<double>(slope) / kStandardSlope;
  return std::nearbyint(value);  // the default rounding mode: halves to even
}

}  // namespace fairlog
