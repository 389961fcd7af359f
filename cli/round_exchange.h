#pragma once
// The round of the week from the shell: `fairlog export round DATE` (the
// players with full names, handicaps and results; JSON is the round file
// itself), `fairlog export standings [--season YYYY]`, and `fairlog round
// repost DATE`, which reads the records' scores of the round's date back
// into the round.
#include <string>
#include <vector>

#include "cli/export.h"
#include "round_data/round.h"

namespace fairlog::cli {

// The round of the name given (YYYY-MM-DD or YYYY-MM-DD-N); Failure when the
// league has none of that name.
Round FindRound(const std::string& folder, const std::string& name);

// One row a player, in group order: the draw, the handicaps and the result.
Table RoundTable(const std::string& folder, const Round& round);
std::string RoundPage(const std::string& folder, const Round& round);

// The standings of the season (0: the latest round's), flight by flight; a
// round file that cannot be read is left out and said in damaged.
Table StandingsTable(const std::string& folder, int& season, std::vector<std::string>& damaged);
std::string StandingsPage(const Table& standings, int season);

// For `fairlog check`: a round file that cannot be read (and the backup
// that holds it whole), a round left "posting" by a stopped save, and a
// player who is neither in the league nor in DELETED.seq (a deleted golfer
// stays in his old rounds).
void CheckRounds(const std::string& folder, std::vector<std::string>& out);

// Returns what it says when done.
std::string RepostRound(const std::string& folder, const std::string& name);

}  // namespace fairlog::cli
