#pragma once
// The average rule that many leagues use: the index is a percentage of the
// average of the best differentials among the latest scores ("the best 3 of
// the last 5, at 90 %"), with the differentials and the course handicaps
// made as under the current rule; no caps, no reductions, no history.
#include <optional>
#include <span>

#include "handicap/current_rule.h"

namespace fairlog {

// The index, in tenths, from the differentials (in tenths, slot 1 the
// newest): the lowest `best` among the first `of` averaged, then `percent`
// % of that, then rounded to a tenth, a half up. With fewer than `of`
// differentials the best of those there are count; none under `best`.
std::optional<Tenths> AverageIndex(std::span<const Tenths> differentials, int best, int of, int percent);

}  // namespace fairlog
