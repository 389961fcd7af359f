#pragma once
// How a round takes its course and its players from the league's files:
// the course's values for each tee as they are on the day, and each player's
// tees, index, course handicap and playing handicap at the draw, kept in the
// round so that later changes of scores never move a week's results.
#include "data/course_stats.h"
#include "data/golfer_record.h"
#include "data/round.h"

namespace fairlog {

RoundCourse CourseOfRound(const CourseStats& stats, bool home);
// A golfer without an index (fewer than five scores) plays off 0.
RoundPlayer PlayerOfRound(const GolferRecord& golfer, const RoundCourse& course, double allowancePercent);
// The players' handicaps again, from their records as they are now: for a
// draw made again after scores were posted.
void RefreshPlayer(RoundPlayer& player, const GolferRecord& golfer, const RoundCourse& course, double allowancePercent);

}  // namespace fairlog
