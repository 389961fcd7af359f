#pragma once
// What the print program shows of a golfer besides his record: the course
// values of his tees, his course handicaps, the tee names.
#include <string>

#include "data/course_stats.h"
#include "data/golfer_record.h"

namespace fairlog {

struct PrintProgram;

struct CourseFiles {
  CourseStats home;
  CourseStats away;
};
// Both course files, each opened, read and closed.
CourseFiles ReadCourseFiles(const PrintProgram& p, CourseGroup homeGroup = CourseGroup::First);

struct TeeValues {
  float rating = 0.0f;
  float slope = 0.0f;
};
// The rating and slope of the golfer's tees; a tee type other than B, W or R
// selects nothing and both stay 0, so that no golfer is ever given the
// values of someone else's tees.
TeeValues ValuesFor(const CourseStats& course, char teeType);
int CourseHandicapOn(const CourseStats& course, const GolferRecord& golfer);

// How many lowest differentials the golfer's handicap rests on.
int ScoresUsed(const GolferRecord& golfer);
// A score entry's number in two characters: " 1", "10".
std::string EntryNumber(int k);
// Empties the text fields and the index before a search; the score entries
// stay as they are.
void ClearForSearch(GolferRecord& record);

}  // namespace fairlog
