/*
 * Works out differentials, indexes and handicaps in whole numbers and rounds them through HalfUp.
 * Stored singles first pass through TenthsOf or WholeOf, which clear their binary noise; a
 * differential then stays a fraction over the slope, and a course handicap a count of 1/1130
 * strokes, until the one division that rounds it. CurrentIndex builds on the table of counts, the
 * adjustment and Capped. The functions share no state and can be called in any order.
 */
#include "handicap/current_rule.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "text/numform.h"

namespace fairlog {
namespace {

constexpr long long kStandardSlope = 113;

// floor(n / d) for d > 0, whatever the sign of n.
long long FloorDiv(long long n, long long d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

long long SlopeOf(float slope) {
  const long s = WholeOf(slope);
  return s > 0 ? s : kStandardSlope;
}

// The course handicap in 1/1130 of a stroke: tenths of index x slope + 113 x
// tenths of (rating - par).
long long CourseHandicapParts(float index, const TeeFigures& t) {
  return static_cast<long long>(TenthsOf(index)) * WholeOf(t.slope) +
         kStandardSlope * (TenthsOf(t.rating) - 10LL * WholeOf(t.par));
}
constexpr long long kCourseParts = 10 * kStandardSlope;

}  // namespace

namespace {

// A value of a damaged file (no number, or beyond any course's) counts as 0
// rather than overflow the arithmetic.
double Sane(float value) {
  const double v = static_cast<double>(value);
  return std::isfinite(v) && std::fabs(v) < 1e6 ? v : 0.0;
}

}  // namespace

// Adding half of d and taking the floor sends a half up for negative values too: HalfUp(-145, 10)
// is -14. Plain integer division truncates toward zero and would turn -146 over 10 into -14
// instead of -15.
long long HalfUp(long long n, long long d) { return FloorDiv(2 * n + d, 2 * d); }

Tenths TenthsOf(float value) { return static_cast<Tenths>(std::lround(Sane(value) * 10.0)); }
long WholeOf(float value) { return std::lround(Sane(value)); }
float IndexValue(Tenths index) { return ToSingle(index / 10.0); }

ExactDifferential DifferentialOf(const ScoreEntry& s) {
  const long long tenthsAbove = 10LL * s.score - TenthsOf(s.courseRating);
  return {kStandardSlope * tenthsAbove, SlopeOf(s.slope)};
}

Tenths Rounded(const ExactDifferential& d) { return static_cast<Tenths>(HalfUp(d.numerator, d.slope)); }

int CurrentDifferentialsUsed(int n) {
  if (n < 3) return 0;
  if (n <= 5) return 1;
  if (n <= 8) return 2;
  if (n <= 11) return 3;
  if (n <= 14) return 4;
  if (n <= 16) return 5;
  if (n <= 18) return 6;
  if (n == 19) return 7;
  return 8;
}

Tenths CurrentAdjustment(int n) {
  switch (n) {
    case 3: return -20;
    case 4: return -10;
    case 6: return -10;
    default: return 0;
  }
}

Tenths Capped(Tenths index, Tenths low) {
  const Tenths excess = index - low;
  // With a low index of 150, an index of 200 lies 50 above it and becomes 150 + 30 + 10 = 190. One
  // of 230 becomes 150 + 30 + 25 = 205, which the next line holds to 200.
  if (excess > 30) index = low + 30 + static_cast<Tenths>(HalfUp(excess - 30, 2));
  return std::min(index, low + 50);
}

std::optional<Tenths> CurrentIndex(std::span<const ReducedDifferential> differentials, std::optional<Tenths> low) {
  const int n = static_cast<int>(std::min<std::size_t>(differentials.size(), GolferRecord::kScoreEntries));
  const int used = CurrentDifferentialsUsed(n);
  if (used == 0) return std::nullopt;
  std::vector<Tenths> d;
  for (int k = 0; k < n; ++k) d.push_back(differentials[k].value - differentials[k].reduction);
  std::sort(d.begin(), d.end());
  const long long sum = std::accumulate(d.begin(), d.begin() + used, 0LL);
  // Six differentials whose lowest two are 120 and 133 give 253 / 2, half up 127, less 10 is 117.
  // The adjustment is whole tenths, so adding it after the rounding does not alter the result.
  Tenths index = static_cast<Tenths>(HalfUp(sum, used)) + CurrentAdjustment(n);
  index = std::min(index, kHighestIndex);
  // The caps apply only once the record is full; with fewer differentials a low index passed in is
  // ignored. The 54.0 limit comes first, so the excess is measured from the limited index.
  if (low && n >= GolferRecord::kScoreEntries) index = Capped(index, *low);
  return index;
}

Tenths ExceptionalReduction(std::optional<Tenths> inForce, const ExactDifferential& d) {
  if (!inForce) return 0;
  // (index - differential) in tenths, times the slope, compared exactly.
  const long long below = static_cast<long long>(*inForce) * d.slope - d.numerator;
  // Both sides carry the factor slope, so no division blurs the limit. Index 150 and a score of 78
  // at rating 70.0, slope 113: 16950 - 9040 = 7910, exactly 70 x 113, which earns the 1.0.
  if (below >= 100 * d.slope) return 20;
  if (below >= 70 * d.slope) return 10;
  return 0;
}

double CourseHandicapUnrounded(float index, const TeeFigures& tees) {
  return static_cast<double>(CourseHandicapParts(index, tees)) / static_cast<double>(kCourseParts);
}

double CurrentCourseHandicap(float index, const TeeFigures& tees) {
  return static_cast<double>(HalfUp(CourseHandicapParts(index, tees), kCourseParts));
}

double PlayingHandicap(float index, const TeeFigures& tees, int allowance) {
  return static_cast<double>(HalfUp(CourseHandicapParts(index, tees) * allowance, kCourseParts * 100));
}

}  // namespace fairlog
