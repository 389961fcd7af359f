#pragma once
// What the golfer displays and the reports show of a golfer besides his
// record: the course values of his tees, his course handicaps on both
// courses and how many scores his index rests on, all from the record and
// the two course files alone.
#include <string>

#include "handicap/handicap_rule.h"
#include "records/course_stats.h"
#include "records/golfer_record.h"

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

// What the screens and printouts call the index and the course handicap
// places, by the rule: under the league's rule the texts as they always were;
// under the current rule the index is the "HCAP INDEX" (right-aligned in the
// room of the wider "USGA HCAP NDX", so that every figure keeps its column),
// and a playing handicap shown in a course handicap's place is labelled as
// one.
struct HandicapLabels {
  std::string index;       // "USGA HCAP NDX", 13 columns
  std::string shortIndex;  // "USGA INDEX", 10
  std::string indexHead;   // the roster's column head above "INDEX": "USGA"
  std::string home, away;  // "HOME CSE HCAP", "AWAY CSE HCAP", 13
  std::string homeHead;    // the roster's head above "HCAP": "HOME"
  std::string card;        // the card's "HOME HANDICAP", 13
};
HandicapLabels LabelsOf(const HandicapRule& rule);
// The index in the form (as HandicapText); under the current rule a plus
// index, stored below zero, shows with its plus sign ("+6.6").
std::string IndexFigure(const HandicapRule& rule, bool hasIndex, std::string_view form, double index);

struct GolferValues {
  float index = 0.0f;
  HandicapLabels labels;
  std::string indexShown;  // the index in "##.#", as the golfer displays show it
  bool hasIndex = true;    // false: "NH" in the index's and course handicaps' places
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
