#pragma once
// The printed handicap lists: the ascending list, two golfers to a line, and
// the list in four groups A to D of nearly equal size.
#include <array>

namespace fairlog {

// The last positions of groups A, B and C for n golfers: each group has n / 4
// golfers and the first n mod 4 groups one more. D ends at n.
std::array<int, 3> GroupEnds(int n);

}  // namespace fairlog
