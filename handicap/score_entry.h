#pragma once
// What putting scores in does to a golfer, apart from the screens that ask
// for them: a handicap he already has turned into five scores, and one new
// score entering slot 1. Scorbox1's screens and the command-line import both
// work through these, so a golfer comes out the same either way.
#include <cstdint>
#include <optional>
#include <string>

#include "handicap/handicap_rule.h"
#include "records/course_stats.h"
#include "records/golfer_record.h"
#include "records/score_slots.h"

namespace fairlog {

// The score that gives handicap h back on tees of the given slope and course
// rating: h / 0.96 x slope / 113 + rating (a slope of 0, none, counts as
// 113), rounded to a whole number, halves to even, so that the index
// computed from five such scores is h to within the rounding of one stroke.
// The value however large: the caller judges it with HandicapScoreRefusal.
double ScoreForHandicap(double handicap, float slope, float rating);
// Nothing when the score of a handicap may be stored; else the rule, with
// the score it would give.
std::optional<std::string> HandicapScoreRefusal(double score);
// Slots 1 to count take the score with the home course rating and slope.
void SetExistingHandicapScores(ScoreSlots& slots, int count, std::int16_t score, float homeRating, float homeSlope);
// Clears the slots after count, sets the tee type, copies the slots into the
// record and sets its count: the first scores of a new golfer.
void StoreFirstScores(GolferRecord& record, ScoreSlots& slots, char tee, int count);

// An empty or zero course rating or slope of a new score stands for the home
// course value of the tees.
float OrHomeValue(float typed, float home);
// Every slot moves one place towards 20 (the oldest falls out); slot 1 is
// cleared for the new score.
void ShiftScoresDown(ScoreSlots& slots);
// The count after a score was added (at most 20) and the index from it.
void CountAddedScore(GolferRecord& record, ScoreSlots& slots);
// The count alone, for a caller that computes the index by the league's rule.
void CountAddedScore(GolferRecord& record);

// A new golfer's scores from a handicap he already has, as many as the rule
// makes of one, on the home course values of his tees, and his index from
// them by the rule (a history starting there).
void GiveExistingHandicap(const HandicapRule& rule, GolferRecord& record, char tee, std::int16_t score,
                          float homeRating, float homeSlope);
// One score added as the score browser adds it: slot 1, the others shifted,
// the defaults of the home course, the count and the index. The tee type is
// left as it is.
void AddScore(GolferRecord& record, const ScoreEntry& typed, float homeRating, float homeSlope);

}  // namespace fairlog
