#pragma once
// Scorrnd1's screen of the courses' holes: for the home or the away course,
// each tee's par, stroke index and yards of the eighteen holes and its
// nines' ratings and slopes, typed into a grid of the front and the back
// nine; one key copies the holes of the tees shown before.

#include <string>
#include <vector>

namespace fairlog {

class RoundProgram;
struct Round;

void CourseHolesScreen(RoundProgram& p);

// The cards of the open round's groups to the printer, one a group: the
// holes of its players' tees, and each player with his handicaps and a dot
// on each hole where he gets a stroke.
void PrintGroupCards(RoundProgram& p);

// At a new round on a course with holes: all 18 holes, the front or the back
// nine, and on 18 holes the sheet of totals or of holes. A course without
// holes plays 18 by totals, as always.
void AskRoundHoles(RoundProgram& p, Round& round);

// The lines the results add for the skins of a round by holes, as League.toml's
// [skins] plays them: for each kind a heading, each winner with his skins (and
// their worth), and the holes won. None for a round of totals or a league
// without skins; a [skins] that cannot be used is said, and none.
std::vector<std::string> SkinsLines(RoundProgram& p, const Round& round);
// The same for the standings: each golfer's skins over the season's rounds.
std::vector<std::string> SeasonSkinsLines(RoundProgram& p, const std::vector<Round>& rounds);

// The score sheet of a round by holes: a row a player, a cell a hole, a key
// a hole; S posts every complete card of 18 holes.
void HoleSheet(RoundProgram& p);

}  // namespace fairlog
