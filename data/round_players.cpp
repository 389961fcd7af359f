/*
 * Copies course and golfer values into a round's own structures. The course must be built first,
 * because a player's slope is looked up in it by tee. PlayerOfRound sets the key and the names and
 * leaves the handicap fields to RefreshPlayer, which can also run alone on a player already drawn.
 */
#include "data/round_players.h"

#include "data/handicap.h"
#include "data/round_settings.h"
#include "text/numtext.h"
#include "text/text.h"

namespace fairlog {

RoundCourse CourseOfRound(const CourseStats& stats, bool home) {
  RoundCourse course;
  course.home = home;
  course.name = Trim(stats.Name());
  for (int t = 0; t < 3; ++t) {
    RoundTee& tee = course.tees[static_cast<std::size_t>(t)];
    SelectTeeValues(stats, "BWR"[t], tee.rating, tee.slope);
    tee.par = static_cast<float>(NumericValue(stats.fields[static_cast<std::size_t>(7 + t)]));  // fields 7 to 9
  }
  return course;
}

void RefreshPlayer(RoundPlayer& p, const GolferRecord& golfer, const RoundCourse& course, double allowancePercent) {
  p.tee = golfer.teeType;
  p.index = golfer.handicapIndex;
  p.hasIndex = DifferentialsUsed(golfer.ScoreCount()) > 0;
  const RoundTee* tee = course.Tee(p.tee);
  // Without an index, or when the course lacks the player's tee, this is 0, and the playing
  // handicap worked out from it is then 0 as well.
  p.courseHandicap = p.hasIndex && tee != nullptr ? CourseHandicap(p.index, tee->slope) : 0.0;
  p.playingHandicap = PlayingHandicap(p.courseHandicap, allowancePercent);
}

RoundPlayer PlayerOfRound(const GolferRecord& golfer, const RoundCourse& course, double allowancePercent) {
  RoundPlayer p;
  p.key = TrimRight(golfer.keyName);
  p.lastName = Trim(golfer.lastName);
  p.firstName = Trim(golfer.firstName);
  RefreshPlayer(p, golfer, course, allowancePercent);
  return p;
}

}  // namespace fairlog
