#pragma once
// The current rules of handicapping (2024), as far as a record of twenty
// dated scores with course rating and slope supports them: score
// differentials, the index from the lowest of the most recent twenty, the
// caps of the low index, the exceptional score reduction, course and playing
// handicaps. The figures are worked in whole tenths of a stroke, so that
// every half is rounded from the exact value, never from a binary fraction.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "records/golfer_record.h"

namespace fairlog {

// Tenths of a stroke as a whole number: 135 is 13.5.
using Tenths = int;

// A differential exactly, in tenths: numerator / slope.
struct ExactDifferential {
  long long numerator = 0;
  long long slope = 113;
};
// (113 / slope) x (score - course rating), the rating first rounded to its
// tenth and the slope to a whole number (0 taken as 113).
ExactDifferential DifferentialOf(const ScoreEntry& score);
// Rounded to the nearest tenth, a half going up (13.45 gives 13.5, -1.45 gives -1.4).
Tenths Rounded(const ExactDifferential& d);
// n / d rounded to the nearest whole number, a half going up (d > 0).
long long HalfUp(long long n, long long d);

// The stored single of an index, a rating or a slope as the tenths or the
// whole number it stands for (72.8 is stored as 72.80000305).
Tenths TenthsOf(float value);
long WholeOf(float value);
float IndexValue(Tenths index);

// How many of the lowest differentials count for n scores (0 under three),
// and the adjustment added to their average.
int CurrentDifferentialsUsed(int scoreCount);
Tenths CurrentAdjustment(int scoreCount);
inline constexpr int kFewestScoresForIndex = 3;
inline constexpr Tenths kHighestIndex = 540;

// One differential of the twenty with the reductions it has been given.
struct ReducedDifferential {
  Tenths value = 0;
  Tenths reduction = 0;
  bool operator==(const ReducedDifferential&) const = default;
};
// The index from the most recent differentials, slot 1 first: the lowest of
// them, each less its reduction, averaged, adjusted, rounded to a tenth (a
// half up), at most 54.0, then held to the caps of the low index when there
// is one. No index under three differentials.
std::optional<Tenths> CurrentIndex(std::span<const ReducedDifferential> differentials, std::optional<Tenths> lowIndex);
// The soft cap (half of what lies more than 3.0 above the low index) and the
// hard cap (never more than 5.0 above it).
Tenths Capped(Tenths index, Tenths lowIndex);
// What a new score takes off each of the latest twenty differentials: 1.0
// when its exact differential is 7.0 to under 10.0 below the index in force
// when it was posted, 2.0 when 10.0 or more below; nothing without an index.
Tenths ExceptionalReduction(std::optional<Tenths> indexInForce, const ExactDifferential& d);

// The tees a course handicap is worked out on.
struct TeeFigures {
  float rating = 0.0f, slope = 0.0f, par = 0.0f;
};
// index x slope / 113 + (course rating - par), before its rounding.
double CourseHandicapUnrounded(float index, const TeeFigures& tees);
// The course handicap rounded to the nearest whole number, a half going up.
double CurrentCourseHandicap(float index, const TeeFigures& tees);
// The playing handicap: the unrounded course handicap x the allowance (in
// percent), rounded to the nearest whole number, a half going up.
double PlayingHandicap(float index, const TeeFigures& tees, int allowance);

}  // namespace fairlog
