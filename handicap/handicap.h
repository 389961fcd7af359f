#pragma once
// The USGA handicap index from the last twenty scores, and course handicaps.
#include "records/golfer_record.h"
#include "records/score_slots.h"

namespace fairlog {

// The standard slope, and the factor of the index as a stored single
// (0.959999978...), as the index has always used it.
inline constexpr double kStandardSlope = 113.0;
inline constexpr float kIndexFactor = 0.96f;

// How many of the lowest differentials count for n scores (0 for n < 5).
int DifferentialsUsed(int scoreCount);
// Updates HandicapIndex and TotalScores of the record from the score slots
// (the slots' differential arrays are working space); writes no file.
void ComputeHandicap(GolferRecord& record, ScoreSlots& slots);
// index x slope / 113, rounded to the nearest whole number, halves to even.
// The full value, however large (a damaged record's index of 1E30 gives one
// far beyond any integer): the number forms show such a value as too wide.
double CourseHandicap(float index, float slope);

}  // namespace fairlog
