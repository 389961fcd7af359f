/*
 * Joins a golfer's record with the two course files. ValuesFor picks rating and slope by tee type,
 * and the course handicap then follows from the index and that slope; ComputeGolferValues does
 * this for both courses at once.
 */
#include "data/golfer_values.h"

#include "data/handicap.h"

namespace fairlog {

CourseFiles ReadCourseFiles(const std::string& folder, CourseGroup homeGroup) {
  return {ReadCourseFile(folder + "/" + kHomeCourseFile, homeGroup), ReadCourseFile(folder + "/" + kAwayCourseFile)};
}

TeeValues ValuesFor(const CourseStats& course, char teeType) {
  TeeValues v;
  // SelectTeeValues fills v's rating and slope in place, and its result tells whether the tee type
  // was known.
  v.selected = SelectTeeValues(course, teeType, v.rating, v.slope);
  return v;
}

double CourseHandicapOn(const CourseStats& course, const GolferRecord& golfer) {
  // Only the slope enters the course handicap; the rating is not used.
  return CourseHandicap(golfer.handicapIndex, ValuesFor(course, golfer.teeType).slope);
}

int ScoresUsed(const GolferRecord& golfer) { return DifferentialsUsed(golfer.ScoreCount()); }

GolferValues ComputeGolferValues(const GolferRecord& golfer, const CourseFiles& courses) {
  GolferValues v;
  v.index = golfer.handicapIndex;
  v.homeCourseName = courses.home.Name();
  v.awayCourseName = courses.away.Name();
  v.home = ValuesFor(courses.home, golfer.teeType);
  v.away = ValuesFor(courses.away, golfer.teeType);
  v.homeCourseHandicap = CourseHandicap(golfer.handicapIndex, v.home.slope);
  v.awayCourseHandicap = CourseHandicap(golfer.handicapIndex, v.away.slope);
  v.scoresUsed = ScoresUsed(golfer);
  return v;
}

}  // namespace fairlog
