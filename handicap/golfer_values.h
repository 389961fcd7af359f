#pragma once
// What the golfer displays and the reports show of a golfer besides his
// record: the course values of his tees, his course handicaps on both
// courses and how many scores his index rests on, all from the record and
// the two course files alone.
#include <string>

#include "records/course_stats.h"
#include "records/golfer_record.h"
#include "handicap/handicap_rule.h"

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
  float par = 0.0f;
  bool selected = false;  // the tee type is B, W or R
};
// The rating and slope of the golfer's tees; a tee type other than B, W or R
// selects nothing and both stay 0, so that no golfer is ever given the
// values of someone else's tees.
TeeValues ValuesFor(const CourseStats& course, char teeType);

struct GolferValues {
  float index = 0.0f;
  bool hasIndex = true;  // false: "NH" in the index's and course handicaps' places
  std::string homeCourseName, awayCourseName;
  TeeValues home, away;
  // What the course handicap places show: the course handicaps, or the
  // playing handicaps where the rule shows those.
  double homeCourseHandicap = 0;
  double awayCourseHandicap = 0;
  // Both, for the exports.
  double homeCourse = 0, awayCourse = 0, homePlaying = 0, awayPlaying = 0;
  int scoresUsed = 0;
};
GolferValues ComputeGolferValues(const GolferRecord& golfer, const CourseFiles& courses, const HandicapRule& rule = {});
// The course handicap place of the golfer on one course, by the rule.
double ShownCourseHandicap(const HandicapRule& rule, const CourseStats& course, const GolferRecord& golfer);

// A value in a number form, or "NH" right-aligned in the form's width when
// the golfer has no index: the index in "##.#" or "###.##", a course
// handicap in "##"; an empty form is the free form of a whole number.
std::string HandicapText(bool hasIndex, std::string_view form, double value);
// The golfer's index in the form, "NH" when he has none.
std::string IndexText(const HandicapRule& rule, const GolferRecord& golfer, std::string_view form);

}  // namespace fairlog
