#pragma once
// `fairlog check`: what is wrong with a league folder, found without
// changing anything in it.
#include <string>
#include <vector>

namespace fairlog::cli {

// One line for each problem; none for a sound league.
std::vector<std::string> CheckLeague(const std::string& folder);

}  // namespace fairlog::cli
