#pragma once
// `fairlog history repair`: the index history mended from what can be read
// of it and from the records.
#include <iosfwd>
#include <string>
#include <string_view>

#include "system/clock.h"

namespace fairlog::cli {

// Keeps every whole line of Handicap.Log and drops the damaged ones; starts
// the history again from the record for a golfer whose history is missing or
// does not hold his scores; sets a stored index that is not the one his
// history gives. One step, with the writer's lock and a backup first; says
// what it did, and for which golfers, on out.
void RepairHistory(const std::string& folder, Clock& clock, std::ostream& out, std::ostream& err);

// `fairlog import history`: Handicap.Log from the rows of its export (CSV
// or xlsx bytes, source naming them), each row joined back into its line
// and read as the history is read; a row that makes no line is named and
// nothing is written. A history already there is replaced only when it is
// what an import of golfers and scores writes (every line in force, of a
// key's first history, none an end); else the import is refused. Under a
// rule that keeps a history every golfer's scores must be in it, and a
// stored index that is not the one it gives is set, in the same step.
// Returns the status.
int ImportHistory(const std::string& folder, std::string_view bytes, const std::string& source, bool dryRun,
                  Clock& clock, std::ostream& out, std::ostream& err);

}  // namespace fairlog::cli
