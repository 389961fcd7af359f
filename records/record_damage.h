#pragma once
// What makes a golfer record damaged (a write torn by a power loss, a hand
// edit): a score count that is not a whole number from 0 to 20, or a counted
// slot that holds no score. The programs name such a record at start and
// let nobody build on it until it is corrected or deleted; fairlog check
// names the same.
#include <optional>
#include <string>
#include <vector>

#include "records/golfer_record.h"

namespace fairlog {

// Each damage of the record, in the console's code page; none when sound.
std::vector<std::string> RecordDamage(const GolferRecord& golfer);
// The score count, when it is a whole number from 0 to 20.
std::optional<int> CountOf(const GolferRecord& golfer);

}  // namespace fairlog
