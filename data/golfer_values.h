#pragma once
// What the golfer displays and the reports show of a golfer besides his
// record: the course values of his tees, his course handicaps on both
// courses and how many scores his index rests on, all from the record and
// the two course files alone.
#include <string>

#include "data/course_stats.h"
#include "data/golfer_record.h"

namespace fairlog {

struct CourseFiles {
  CourseStats home;
  CourseStats away;
};
// Both course files of the league folder, each opened, read and closed.
CourseFiles ReadCourseFiles(const std::string& folder, CourseGroup homeGroup = CourseGroup::First);

struct TeeValues {
  float rating = 0.0f;
  float slope = 0.0f;
  bool selected = false;  // the tee type is B, W or R
};
// The rating and slope of the golfer's tees; a tee type other than B, W or R
// selects nothing and both stay 0, so that no golfer is ever given the
// values of someone else's tees.
TeeValues ValuesFor(const CourseStats& course, char teeType);
double CourseHandicapOn(const CourseStats& course, const GolferRecord& golfer);
// How many lowest differentials the golfer's handicap rests on.
int ScoresUsed(const GolferRecord& golfer);

struct GolferValues {
  float index = 0.0f;
  std::string homeCourseName, awayCourseName;
  TeeValues home, away;
  double homeCourseHandicap = 0;
  double awayCourseHandicap = 0;
  int scoresUsed = 0;
};
GolferValues ComputeGolferValues(const GolferRecord& golfer, const CourseFiles& courses);

}  // namespace fairlog
