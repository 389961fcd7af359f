#pragma once
// `fairlog config`: the league's settings in force, and `fairlog config set`,
// which rewrites one key of League.toml as a writer does: with the lock and
// a backup, the file replaced whole, and every golfer's index recomputed
// when the handicap rule changes.
#include <iosfwd>
#include <string>

#include "system/clock.h"

namespace fairlog::cli {

// The settings as the programs read them, one "table.key = value" a line.
void ShowConfig(const std::string& folder, std::ostream& out);
// Sets the setting named ("handicap.rule") to the value as typed
// ("current"); says what it did on out. A switch that changes indexes, or
// drops caps and reductions of the golfers' histories, says what it changes
// and is made only when yes is given.
void SetConfig(const std::string& folder, const std::string& name, const std::string& value, bool yes, Clock& clock,
               std::ostream& out, std::ostream& err);

}  // namespace fairlog::cli
