#pragma once
// `fairlog check`: what is wrong with a league folder, found without
// changing anything in it.
#include <string>
#include <vector>

#include "system/clock.h"

namespace fairlog::cli {

// One line for each problem; none for a sound league. Stored score dates
// are read as days by the day now.
std::vector<std::string> CheckLeague(const std::string& folder, const DateTime& now);

}  // namespace fairlog::cli
