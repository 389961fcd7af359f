#pragma once
// A round by holes in the exports and the check: the export's columns of
// each hole played, the adjusted gross and the skins; fairlog check's word
// on every round's holes.
#include <string>
#include <vector>

#include "cli/export.h"
#include "round_data/round.h"

namespace fairlog::cli {

// For a round by holes: a column a hole played ("h1" ... "h18", "h10" ...
// for the back nine; a number, "X" for a hole picked up, empty when not yet
// scored), "adjusted" (the gross held hole by hole to its maximum), and for
// each kind of skins League.toml plays its skins ("gross_skins",
// "net_skins") and, with a value, their worth ("gross_skins_worth"...). The
// rows are the table's, in group order. A round of totals gets none.
void AddHoleColumns(const std::string& folder, const Round& round, Table& table);

// The standings' columns of the skins each golfer won over the season's
// rounds by holes, for each kind League.toml plays (and their worth); the
// table's third column is the key.
void AddSeasonSkinsColumns(const std::string& folder, const std::vector<Round>& rounds, Table& table);

// Every round's holes: a score that is no hole's (outside 1 to 20, or X), a
// card whose number of holes is not the round's, a round by holes whose
// course keeps no holes for a player's tees.
void CheckRoundHoles(const std::string& folder, std::vector<std::string>& out);
// The nines kept with their rounds, waiting for their pair: said by fairlog
// check as notes, not problems.
std::vector<std::string> WaitingNineNotes(const std::string& folder);

}  // namespace fairlog::cli
