#pragma once
// The diminishing-gap exchange sort that orders the suite's tables. The order
// of equal items falls out of its exact steps, and the printed lists depend on
// that order, so every table is sorted by this one routine.
namespace fairlog {

// Sorts positions 1..n: greater(i, j) compares two positions, exchange(i, j)
// swaps them.
template <typename Greater, typename Exchange>
void ExchangeSort(int n, Greater greater, Exchange exchange) {
  for (int gap = n / 2; gap > 0; gap /= 2) {
    int limit = n - gap;
    int lastSwap = 0;
    do {
      lastSwap = 0;
      for (int row = 1; row <= limit; ++row) {
        if (greater(row, row + gap)) {
          exchange(row, row + gap);
          lastSwap = row;
        }
      }
      limit = lastSwap;
    } while (lastSwap != 0);
  }
}

}  // namespace fairlog
