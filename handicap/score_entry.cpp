/*
 * Turns a handicap into the score that stands for it and puts scores into a golfer's record,
 * either as a first set of equal scores or one at a time. ScoreSlots is the working copy: it is
 * filled or loaded, changed, and stored back to the record. Slots count from 1, the newest score,
 * and the record's score count has to be kept in step with them.
 */
#include "handicap/score_entry.h"

#include "handicap/current_rule.h"

#include <algorithm>
#include <cmath>

#include "handicap/handicap.h"
#include "handicap/score_rule.h"
#include "text/numform.h"
#include "text/numtext.h"

namespace fairlog {
double ScoreForHandicap(double handicap, float slope, float rating) {
  // A slope of zero or less counts as the standard one, which leaves the handicap unscaled.
  const double s = slope > 0.0f ? static_cast<double>(slope) : kStandardSlope;
  // With a handicap of 0 only the rating is rounded: 70.5 gives 70 and 71.5 gives 72.
  return std::nearbyint(handicap / static_cast<double>(kIndexFactor) * s / kStandardSlope +
                        static_cast<double>(rating));  // the default rounding mode: halves to even
}

std::optional<std::string> HandicapScoreRefusal(double score) {
  if (!ScoreRefusal(score)) return std::nullopt;
  // Converting an infinite, NaN or huge double to long is undefined, so those are told in words;
  // NaN is not below 0 and reads as above 200.
  const std::string gives = std::isfinite(score) && std::fabs(score) < 1e6
                                ? std::to_string(static_cast<long>(score))
                                : std::string(score < 0 ? "below 18" : "above 200");
  return "That handicap gives scores of " + gives + "; a score is from 18 to 200";
}

// Slots past count are left as they were; StoreFirstScores clears them.
void SetExistingHandicapScores(ScoreSlots& slots, int count, std::int16_t score, float homeRating, float homeSlope) {
  for (int slot = std::min(count, ScoreSlots::kSlots); slot >= 1; --slot) {
    slots.date[slot] = 0;
    slots.score[slot] = score;
    slots.courseRating[slot] = homeRating;
    slots.slope[slot] = homeSlope;
  }
}

void StoreFirstScores(GolferRecord& record, ScoreSlots& slots, char tee, int count) {
  for (int slot = count + 1; slot <= ScoreSlots::kSlots; ++slot) slots.Clear(slot);
  record.teeType = tee;
  slots.StoreTo(record);
  record.SetScoreCount(count);
}

// Exactly 0 means that nothing was typed.
float OrHomeValue(float typed, float home) { return typed == 0.0f ? home : typed; }

void ShiftScoresDown(ScoreSlots& s) {
  // Runs from the last slot up so that each is copied before it is overwritten; the other way
  // round slot 1 would fill them all. The oldest score drops off.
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
  // A full record stays at kSlots, as the shift has dropped one score for the new one.
  record.SetScoreCount(std::min(record.ScoreCount() + 1, ScoreSlots::kSlots));
}

void GiveExistingHandicap(const HandicapRule& rule, GolferRecord& record, char tee, std::int16_t score,
                          float homeRating, float homeSlope) {
  ScoreSlots slots;
  record.ClearScores();
  // Held to the slots here as well, because StoreFirstScores records this count as it is given.
  const int count = std::min(rule.ExistingHandicapScores(), ScoreSlots::kSlots);
  SetExistingHandicapScores(slots, count, score, homeRating, homeSlope);
  StoreFirstScores(record, slots, tee, count);
  // The index of the scores alone: the caller starts his history with them.
  LeagueHistory none;
  rule.ComputeIndex(record, slots, none, ScoreChange::Start, DateTime{}, false);
}

void AddScore(GolferRecord& record, const ScoreEntry& typed, float homeRating, float homeSlope) {
  ScoreSlots slots;
  slots.LoadFrom(record);
  // Frees slot 1, which the next lines fill before the score is counted and the index computed.
  ShiftScoresDown(slots);
  slots.date[1] = typed.date;
  slots.score[1] = typed.score;
  slots.courseRating[1] = OrHomeValue(typed.courseRating, homeRating);
  slots.slope[1] = OrHomeValue(typed.slope, homeSlope);
  CountAddedScore(record, slots);
  slots.StoreTo(record);
}

}  // namespace fairlog
