/*
 * Works out course values and handicaps for a golfer record; the tee type picks the course's
 * rating and slope, and the slope feeds the course handicap.
 */
#include "print/golfer_values.h"

#include "data/handicap.h"
#include "print/print_program.h"

namespace fairlog {

CourseFiles ReadCourseFiles(const PrintProgram& p, CourseGroup homeGroup) {
  return {ReadCourseFile(p.PathOf(kHomeCourseFile), homeGroup), ReadCourseFile(p.PathOf(kAwayCourseFile))};
}

TeeValues ValuesFor(const CourseStats& course, char teeType) {
  TeeValues v;
  SelectTeeValues(course, teeType, v.rating, v.slope);
  return v;
}

int CourseHandicapOn(const CourseStats& course, const GolferRecord& golfer) {
  return CourseHandicap(golfer.handicapIndex, ValuesFor(course, golfer.teeType).slope);
}

int ScoresUsed(const GolferRecord& golfer) { return DifferentialsUsed(golfer.ScoreCount()); }

std::string EntryNumber(int k) { return (k < 10 ? " " : "") + std::to_string(k); }

void ClearForSearch(GolferRecord& record) {
  // The scores are copied out before Clear and put back after it, so they survive whatever Clear
  // does.
  const auto scores = record.scores;
  record.Clear();
  record.scores = scores;
}

}  // namespace fairlog
