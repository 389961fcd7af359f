#pragma once
// `fairlog history repair`: the index history mended from what can be read
// of it and from the records.
#include <iosfwd>
#include <string>

#include "system/clock.h"

namespace fairlog::cli {

// Keeps every whole line of Handicap.Log and drops the damaged ones; starts
// the history again from the record for a golfer whose history is missing or
// does not hold his scores; sets a stored index that is not the one his
// history gives. One step, with the writer's lock and a backup first; says
// what it did, and for which golfers, on out.
void RepairHistory(const std::string& folder, Clock& clock, std::ostream& out, std::ostream& err);

}  // namespace fairlog::cli
