#pragma once
// Scorrnd1's screen of the courses' holes: for the home or the away course,
// each tee's par, stroke index and yards of the eighteen holes and its
// nines' ratings and slopes, typed into a grid of the front and the back
// nine; one key copies the holes of the tees shown before.

namespace fairlog {

class RoundProgram;
struct Round;

void CourseHolesScreen(RoundProgram& p);

// At a new round on a course with holes: all 18 holes, the front or the back
// nine, and on 18 holes the sheet of totals or of holes. A course without
// holes plays 18 by totals, as always.
void AskRoundHoles(RoundProgram& p, Round& round);

// The score sheet of a round by holes: a row a player, a cell a hole, a key
// a hole; S posts every complete card of 18 holes.
void HoleSheet(RoundProgram& p);

}  // namespace fairlog
