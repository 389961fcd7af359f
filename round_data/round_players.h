#pragma once
// How a round takes its course and its players from the league's files:
// the course's values for each tee as they are on the day, and each player's
// tees, index, course handicap and playing handicap at the draw, kept in the
// round so that later changes of scores never move a week's results.
#include "handicap/handicap_rule.h"
#include "records/course_stats.h"
#include "records/golfer_record.h"
#include "round_data/round.h"

namespace fairlog {

RoundCourse CourseOfRound(const CourseStats& stats, bool home);
// The course and playing handicaps by the league's rule and its allowance,
// from the one code of the screens; a golfer without an index (under the
// current rule, fewer than three scores) plays off 0.
RoundPlayer PlayerOfRound(const GolferRecord& golfer, const RoundCourse& course, const HandicapRule& rule);
// The player's tees and handicaps again, from his record as it is now: the
// draw takes them so.
void RefreshPlayer(RoundPlayer& player, const GolferRecord& golfer, const RoundCourse& course,
                   const HandicapRule& rule);

}  // namespace fairlog
