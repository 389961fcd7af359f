/*
 * Copies a course's tee values and a golfer's details into the round's own types. PlayerOfRound
 * fills in the names and leaves tees, index and handicaps to RefreshPlayer, which can run again on
 * the same player without touching his names or scores.
 */
#include "round_data/round_players.h"

#include <cmath>

#include "handicap/golfer_values.h"
#include "handicap/handicap_rule.h"
#include "round_data/round_holes.h"
#include "text/numtext.h"
#include "text/text.h"

namespace fairlog {

RoundCourse CourseOfRound(const CourseStats& stats, bool home) {
  RoundCourse course;
  course.home = home;
  course.name = Trim(stats.Name());
  for (int t = 0; t < 3; ++t) {
    RoundTee& tee = course.tees[static_cast<std::size_t>(t)];
    // One t picks the letter, the par field and the place in tees together: t = 1 is W, field 8
    // and tees[1].
    SelectTeeValues(stats, "BWR"[t], tee.rating, tee.slope);
    tee.par = static_cast<float>(NumericValue(stats.fields[static_cast<std::size_t>(7 + t)]));  // fields 7 to 9
  }
  return course;
}

void RefreshPlayer(RoundPlayer& p, const GolferRecord& golfer, const RoundCourse& course, const HandicapRule& rule) {
  p.tee = golfer.teeType;
  p.index = golfer.handicapIndex;
  p.hasIndex = rule.HasIndex(golfer);
  const RoundTee* tee = course.Tee(p.tee);
  // Zeroed first, so that a refresh which returns early leaves no handicap from an earlier call.
  p.courseHandicap = 0.0;
  p.playingHandicap = 0;
  // A nine's handicaps come from the nine's own values.
  if (course.played != RoundHoles::Eighteen) {
    SetNineHandicaps(p, course, rule);
    return;
  }
  if (!p.hasIndex || tee == nullptr) return;
  const TeeValues values{tee->rating, tee->slope, tee->par, true};
  p.courseHandicap = rule.CourseHandicap(p.index, values);
  const double playing = rule.PlayingHandicap(p.index, values);
  // The cast drops any fraction. A value that is not finite, or is 1000 or more either way, gives
  // 0, which also keeps the cast within int.
  p.playingHandicap = std::isfinite(playing) && std::fabs(playing) < 1000.0 ? static_cast<int>(playing) : 0;
}

RoundPlayer PlayerOfRound(const GolferRecord& golfer, const RoundCourse& course, const HandicapRule& rule) {
  RoundPlayer p;
  // Trimmed on the right only, the same way FindGolfer trims the keys it compares.
  p.key = TrimRight(golfer.keyName);
  p.lastName = Trim(golfer.lastName);
  p.firstName = Trim(golfer.firstName);
  RefreshPlayer(p, golfer, course, rule);
  return p;
}

}  // namespace fairlog
