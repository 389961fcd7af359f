#pragma once
// The command line of fairlog, and the exit status of a run: 0 done, 1 the
// work failed (or check found a problem), 2 a wrong command line.
#include <iosfwd>

#include "system/clock.h"

namespace fairlog::cli {

int RunFairlog(int argc, const char* const* argv, Clock& clock, std::ostream& out, std::ostream& err);

}  // namespace fairlog::cli
