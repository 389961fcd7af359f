/*
 * Pairs each golfer's record number with a sort key, sorts the pairs and later finds a golfer by
 * position through them, so the data file itself is never reordered.
 */
#include "order/handicap_order.h"

#include <utility>

#include "data/exchange_sort.h"
#include "data/key_index.h"
#include "platform/console.h"
#include "screen/screen.h"

namespace fairlog {

namespace {

// Golfers with equal keys end up in file order: at 32.3, records 4 and 9 become about 32.3004 and
// 32.3009.
void AdjustByRecordNumber(HandicapOrder& order) {
  float step = 0.0001f;
  for (int i = 1; i <= order.count; ++i) {
    order.Entry(i).sortKey = order.Entry(i).sortKey + step;
    step = step + 0.0001f;
  }
}

}  // namespace

void SortHandicapOrder(HandicapOrder& order) {
  AdjustByRecordNumber(order);
  ExchangeSort(
      order.count, [&](int i, int j) { return order.Entry(i).sortKey > order.Entry(j).sortKey; },
      [&](int i, int j) { std::swap(order.Entry(i), order.Entry(j)); });
}

// Positions run from 1 to order.count; outside that range buffer is left as it was.
bool LoadPosition(const HandicapOrder& order, int k, const GolferFile& file, GolferRecord& buffer) {
  if (k < 1 || k > order.count) return false;
  buffer = file.Read(order.Entry(k).recordNumber);
  return true;
}

void BuildHandicapOrder(Console& con, GolferFile& file, const std::string& path, HandicapOrder& order,
                        GolferRecord& buffer) {
  file.Close();
  file.Open(path);
  // Emptied first, so the count stays 0 when ShowBuildStart returns false.
  order = HandicapOrder{};
  const int n = file.RecordCount();
  if (ShowBuildStart(con, n)) {
    for (int r = 1; r <= n; ++r) {
      buffer = file.Read(r);
      buffer.handicapIndex = buffer.handicapIndex + 20.0f;  // in memory only
      order.Entry(r) = SortEntry{static_cast<std::int16_t>(r), buffer.handicapIndex};
    }
    // Set before the sort, which takes its range from order.count.
    order.count = n;
    ClearBlock(con, 18, 18, 6, 70);
    con.MoveCursor(18, 20);
    SortHandicapOrder(order);
  }
  ShowBuildEnd(con, n);
}

}  // namespace fairlog
