#pragma once
// The arithmetic of play hole by hole: the strokes each hole gets from a
// handicap and the stroke indexes, a nine's course and playing handicap from
// the nine's own values, the most a hole counts for handicap purposes, and
// two nines posted as one eighteen-hole score. Pure functions: no file, no
// screen.
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "handicap/course_holes.h"
#include "handicap/current_rule.h"
#include "handicap/handicap_rule.h"

namespace fairlog {

// The holes a round is played over.
enum class RoundHoles { Eighteen, Front, Back };
struct HoleSpan {
  int first = 1;  // the first hole, from 1
  int count = kCourseHoles;
};
HoleSpan SpanOf(RoundHoles holes);

// The strokes each hole gets from a handicap h over the holes given by their
// stroke indexes (18 holes, or a nine's 9 by their 18-hole indexes):
// floor(h / n) on every hole plus one on the holes whose rank (the index
// itself on 18 holes, its place among the nine's indexes on a nine) is at
// most h mod n, the division floored and the remainder never negative. So
// 24 on 18 holes gives two on indexes 1 to 6 and one elsewhere, and -2
// gives one back on indexes 17 and 18.
std::vector<int> StrokesPerHole(int handicap, std::span<const int> strokeIndexes);
// The rank of each hole among those given, 1 for the lowest index.
std::vector<int> IndexRanks(std::span<const int> strokeIndexes);

// The values a nine is played on.
struct NineTees {
  Tenths rating = 0;
  int slope = 0;
  int par = 0;
};
// Half the index, to a tenth (a half going up): 8.7 gives 4.4.
Tenths HalfIndex(float index);
// A nine's course handicap from the nine's own values: half the index x the
// nine's slope / 113, plus the nine's rating less its par where the rule
// adds it, rounded as the rule rounds.
int NineCourseHandicap(const HandicapRule& rule, float index, const NineTees& nine);
// The nine's playing handicap: that x the league's allowance, as the rule
// takes the allowance of an eighteen-hole course handicap.
int NinePlayingHandicap(const HandicapRule& rule, float index, const NineTees& nine);

// The most a hole counts for handicap purposes.
// Net double bogey: par + 2 + the strokes the hole gets.
int NetDoubleBogey(int par, int strokes);
// Before the golfer has an index: par + 5.
int NoIndexMaximum(int par);
// The equitable stroke control table by course handicap. Eighteen holes: up
// to 9 double bogey, 10-19: 7, 20-29: 8, 30-39: 9, 40 and more: 10; a nine by
// the nine's course handicap: up to 4 double bogey, 5-9: 7, 10-14: 8,
// 15-19: 9, 20 and more: 10.
int EquitableStrokeControl(int par, int courseHandicap, int holesPlayed);
// The maximum of each hole played, by the rule: the course handicap of the
// round's eighteen or nine (nullopt before the golfer has an index), the
// holes' pars and stroke indexes.
std::vector<int> HoleMaxima(const HandicapRule& rule, std::optional<int> courseHandicap, std::span<const int> pars,
                            std::span<const int> strokeIndexes);

// A hole's score for handicap purposes: the score held to the maximum; a
// hole picked up counts as the maximum.
int AdjustedHoleScore(std::optional<int> score, int maximum);

// Two nines posted as one eighteen-hole score: the scores added, the
// ratings added, the slopes averaged with a half going up.
struct NineScore {
  int score = 0;
  Tenths rating = 0;
  int slope = 0;
  bool operator==(const NineScore&) const = default;
};
NineScore PairedNines(const NineScore& first, const NineScore& second);

}  // namespace fairlog
