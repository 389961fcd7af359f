/*
 * Puts scores into a golfer's record, either a first set made from an existing handicap or one new
 * score on top of the old ones. Both ways work on a ScoreSlots copy, where slot 1 is the newest,
 * and have the handicap computed before they end.
 */
#include "data/score_entry.h"

#include <algorithm>
#include <cmath>

#include "data/handicap.h"
#include "text/numform.h"
#include "text/numtext.h"

namespace fairlog {
namespace {

constexpr int kParField = 7;  // fields 7, 8, 9: par for the blue, white and red tees
constexpr int kExistingScores = 5;

}  // namespace

double HomePar(const CourseStats& home, char tee) {
  const int t = TeeNumber(tee);
  if (t < 0) return 0.0;
  const double par = NumericValue(home.fields[static_cast<std::size_t>(kParField + t)]);
  // The size check comes before the rounding; a par that is not finite or is huge is returned
  // unrounded.
  return std::isfinite(par) && std::fabs(par) < 1e9 ? static_cast<double>(RoundHalfEven(par)) : par;
}

// A handicap of 24 with par 72 gives 24 x 100 / 96 + 72 = 25 + 72 = 97.
std::optional<std::int16_t> ScoreForHandicap(double handicap, double par) {
  return ToInt16(handicap * 100.0 / 96.0 + par);
}

void SetExistingHandicapScores(ScoreSlots& slots, std::int16_t score, float homeRating, float homeSlope) {
  for (int slot = kExistingScores; slot >= 1; --slot) {
    slots.date[slot] = 0;
    slots.score[slot] = score;
    slots.courseRating[slot] = homeRating;
    slots.slope[slot] = homeSlope;
  }
}

void StoreFirstScores(GolferRecord& record, ScoreSlots& slots, char tee, int count) {
  // Slots above the count are emptied first, so that StoreTo writes no leftovers into the record.
  for (int slot = count + 1; slot <= ScoreSlots::kSlots; ++slot) slots.Clear(slot);
  record.teeType = tee;
  slots.StoreTo(record);
  record.SetScoreCount(count);
}

float OrHomeValue(float typed, float home) { return typed == 0.0f ? home : typed; }

void ShiftScoresDown(ScoreSlots& s) {
  // Runs from the oldest slot up, so that each score is copied before its slot is overwritten;
  // what was in the last slot drops out.
  for (int k = ScoreSlots::kSlots; k >= 2; --k) {
    s.date[k] = s.date[k - 1];
    s.score[k] = s.score[k - 1];
    s.courseRating[k] = s.courseRating[k - 1];
    s.slope[k] = s.slope[k - 1];
  }
  s.Clear(1);
}

void CountAddedScore(GolferRecord& record, ScoreSlots& slots) {
  CountAddedScore(record);
  ComputeHandicap(record, slots);
}

void CountAddedScore(GolferRecord& record) {
  // A full record stays at its limit, as the shift has already dropped its oldest score.
  record.SetScoreCount(std::min(record.ScoreCount() + 1, ScoreSlots::kSlots));
}

void GiveExistingHandicap(GolferRecord& record, char tee, std::int16_t score, float homeRating, float homeSlope) {
  ScoreSlots slots;
  record.ClearScores();
  SetExistingHandicapScores(slots, score, homeRating, homeSlope);
  StoreFirstScores(record, slots, tee, kExistingScores);
  ComputeHandicap(record, slots);
}

void AddScore(GolferRecord& record, const ScoreEntry& typed, float homeRating, float homeSlope) {
  ScoreSlots slots;
  slots.LoadFrom(record);
  ShiftScoresDown(slots);
  slots.date[1] = typed.date;
  slots.score[1] = typed.score;
  slots.courseRating[1] = OrHomeValue(typed.courseRating, homeRating);
  slots.slope[1] = OrHomeValue(typed.slope, homeSlope);
  // While the handicap is computed, only `slots` holds the new score; the record gets it from
  // StoreTo afterwards.
  CountAddedScore(record, slots);
  slots.StoreTo(record);
}

}  // namespace fairlog
