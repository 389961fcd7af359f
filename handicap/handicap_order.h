#pragma once
// Every golfer of LeagData.Ran in order of ascending handicap index.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "handicap/handicap_rule.h"
#include "records/golfer_file.h"
#include "records/golfer_record.h"
#include "records/key_index.h"

namespace fairlog {

struct SortEntry {
  std::int16_t recordNumber = 0;
  float sortKey = 0.0f;  // index + 20 + record number x 0.0001, in single precision
};

struct HandicapOrder {
  int count = 0;
  // Positions 1..indexed hold the golfers with an index; those without one
  // (under a rule that leaves some without) follow them in record order.
  int indexed = 0;
  std::array<SortEntry, kMaxGolfers> entries{};

  SortEntry& Entry(int k) { return entries[static_cast<std::size_t>(k - 1)]; }
  const SortEntry& Entry(int k) const { return entries[static_cast<std::size_t>(k - 1)]; }
};

// Adds the record-number term to entries 1..count (each holding its golfer's
// record number and index + 20: the whole file, or the players of a round)
// and puts them in ascending key order by the diminishing-gap
// exchange sort. Ties and near-ties fall out of this exact arithmetic, so the
// printed lists depend on it being done in single precision as written.
void SortHandicapOrder(HandicapOrder& order);

// Reads the golfer at position k of the order by the record number of entry
// k. False, with the buffer unchanged, for a position outside 1..count.
bool LoadPosition(const HandicapOrder& order, int k, const GolferFile& file, GolferRecord& buffer);

// Closes and opens the data file, fills and sorts the order, reporting as
// the key-name index's build does. The buffer holds the last record. The
// order is the rule's (HandicapRule::SortOrder).
void BuildHandicapOrder(GolferFile& file, const std::string& path, HandicapOrder& order, GolferRecord& buffer,
                        BuildObserver& observer, FileAccess access = FileAccess::ReadWrite,
                        const HandicapRule& rule = {});

// Sorts entries 1..count (record numbers, index + 20) with the golfers who
// have an index first, by index, equal ones in record order, then those
// without one in record order; hasIndex is by record number. The order of
// the rules that leave a golfer without an index.
void SortIndexedFirst(HandicapOrder& order, const std::vector<bool>& hasIndex);

// The last positions of groups A, B and C of the group list for n golfers:
// each group has n / 4 golfers and the first n mod 4 groups one more. D ends
// at n.
std::array<int, 3> GroupEnds(int n);

}  // namespace fairlog
