#pragma once
// A course with its holes for the tests of play hole by hole: Quarry Oak,
// whose course file has pars 72, 71 and 70 for the blue, white and red tees.
#include <string>

#include "handicap/course_holes.h"
#include "records/course_stats.h"

namespace fairlog::test {

inline const char* const kQuarryOakLine =
    "\"Quarry Oak\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n";

inline CourseStats QuarryOakStats() { return ParseCourseStats(kQuarryOakLine); }

// The blue tees: par 36 out and in; the odd indexes on the front nine.
inline TeeHoles BlueHoles() {
  TeeHoles t;
  t.par = {4, 4, 3, 5, 4, 4, 3, 5, 4, 4, 4, 3, 5, 4, 4, 3, 4, 5};
  t.strokeIndex = {7, 11, 15, 1, 9, 3, 17, 5, 13, 8, 12, 16, 2, 10, 4, 18, 6, 14};
  t.yards = {402, 388, 176, 541, 415, 437, 158, 522, 396, 410, 372, 191, 560, 405, 444, 149, 418, 530};
  t.front = {373, 131};
  t.back = {362, 127};
  return t;
}

// The white tees: the 18th a par 4, so 71; shorter.
inline TeeHoles WhiteHoles() {
  TeeHoles t = BlueHoles();
  t.par[17] = 4;
  for (int& y : t.yards) y -= 25;
  t.front = {365, 121};
  t.back = {360, 111};
  return t;
}

// The red tees: the 4th and the 18th par 4, so 70; their own indexes.
inline TeeHoles RedHoles() {
  TeeHoles t = WhiteHoles();
  t.par[3] = 4;
  t.strokeIndex = {5, 9, 17, 3, 11, 1, 15, 7, 13, 6, 10, 18, 2, 12, 4, 16, 8, 14};
  for (int& y : t.yards) y -= 40;
  t.front = {357, 115};
  t.back = {355, 111};
  return t;
}

inline CourseHoles QuarryOakHoles() {
  CourseHoles c;
  c.tees = {BlueHoles(), WhiteHoles(), RedHoles()};
  return c;
}

}  // namespace fairlog::test
