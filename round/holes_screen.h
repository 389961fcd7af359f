#pragma once
// Scorrnd1's screen of the courses' holes: for the home or the away course,
// each tee's par, stroke index and yards of the eighteen holes and its
// nines' ratings and slopes, typed into a grid of the front and the back
// nine; one key copies the holes of the tees shown before.

namespace fairlog {

class RoundProgram;

void CourseHolesScreen(RoundProgram& p);

}  // namespace fairlog
