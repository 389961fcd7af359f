/*
 * Builds the list of golfers by handicap index and reads golfers back through it.
 * BuildHandicapOrder makes one entry for each record in file order, notes who has an index, and
 * leaves the sorting to the rule. SortHandicapOrder changes the sort keys in place, so it must run
 * once on freshly filled entries; a second run would add the record-number term again.
 */
#include "handicap/handicap_order.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "records/exchange_sort.h"

namespace fairlog {

namespace {

// Record r's term is 0.0001 added up r times in single precision, as the
// build of the whole file adds it record after record; a list of some
// golfers gets the very same terms.
void AdjustByRecordNumber(HandicapOrder& order) {
  std::array<float, kMaxGolfers + 1> step{};
  float sum = 0.0f;
  // Each partial sum is rounded to single before the next step; r * 0.0001f could round
  // differently and swap near-ties.
  for (int r = 1; r <= kMaxGolfers; ++r) step[static_cast<std::size_t>(r)] = sum = sum + 0.0001f;
  for (int i = 1; i <= order.count; ++i) {
    const int r = std::clamp<int>(order.Entry(i).recordNumber, 0, kMaxGolfers);
    order.Entry(i).sortKey = order.Entry(i).sortKey + step[static_cast<std::size_t>(r)];
  }
}

}  // namespace

void SortHandicapOrder(HandicapOrder& order) {
  AdjustByRecordNumber(order);
  ExchangeSort(
      order.count, [&](int i, int j) { return order.Entry(i).sortKey > order.Entry(j).sortKey; },
      [&](int i, int j) { std::swap(order.Entry(i), order.Entry(j)); });
}

bool LoadPosition(const HandicapOrder& order, int k, const GolferFile& file, GolferRecord& buffer) {
  if (k < 1 || k > order.count) return false;
  buffer = file.Read(order.Entry(k).recordNumber);
  return true;
}

void SortIndexedFirst(HandicapOrder& order, const std::vector<bool>& hasIndex) {
  const auto begin = order.entries.begin(), end = begin + order.count;
  // Stable, so golfers without an index keep the record order they were filled in.
  const auto noIndexFrom = std::stable_partition(
      begin, end, [&](const SortEntry& e) { return hasIndex[static_cast<std::size_t>(e.recordNumber)]; });
  std::stable_sort(begin, noIndexFrom, [](const SortEntry& a, const SortEntry& b) { return a.sortKey < b.sortKey; });
  order.indexed = static_cast<int>(noIndexFrom - begin);
}

void BuildHandicapOrder(GolferFile& file, const std::string& path, HandicapOrder& order, GolferRecord& buffer,
                        BuildObserver& observer, FileAccess access, const HandicapRule& rule) {
  file.Close();
  file.Open(path, access);
  order = HandicapOrder{};
  const int n = file.RecordCount();
  observer.Started(n);
  std::vector<bool> hasIndex(static_cast<std::size_t>(n) + 1, true);
  for (int r = 1; r <= n; ++r) {
    buffer = file.Read(r);
    // Asked before the 20 goes on, so that the rule judges the index as stored.
    hasIndex[static_cast<std::size_t>(r)] = rule.HasIndex(buffer);
    buffer.handicapIndex = buffer.handicapIndex + 20.0f;  // in memory only
    order.Entry(r) = SortEntry{static_cast<std::int16_t>(r), buffer.handicapIndex};
  }
  order.count = n;
  observer.Sorting();
  rule.SortOrder(order, hasIndex);
  observer.Finished(n);
}

std::array<int, 3> GroupEnds(int n) {
  const int q = n / 4, r = n % 4;
  // For n = 10, q = 2 and r = 2, so the groups end at 3, 6 and 8, and D at 10.
  return {q + std::min(r, 1), 2 * q + std::min(r, 2), 3 * q + std::min(r, 3)};
}

}  // namespace fairlog
