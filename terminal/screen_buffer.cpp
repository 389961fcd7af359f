/*
 * Changes cells by 1-based row and column and flags the rows that changed, so that presenting can
 * skip the rest.
 */
#include "terminal/screen_buffer.h"

namespace fairlog {

void ScreenBuffer::Set(int row, int col, Cell c) {
  Cell& cell = cells_[row - 1][col - 1];
  if (cell == c) return;
  cell = c;
  dirty_[row - 1] = true;
}

void ScreenBuffer::ClearAll() {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) Set(r, c, Cell{});
}

void ScreenBuffer::ScrollUp() {
  for (int r = 0; r + 1 < kRows; ++r) cells_[r] = cells_[r + 1];
  cells_[kRows - 1].fill(Cell{});
  // Flagged without comparing, so rows that look the same after the scroll count as changed too.
  dirty_.fill(true);
}

std::string ScreenBuffer::RowText(int row) const {
  std::string s;
  for (const Cell& c : cells_[row - 1]) s += static_cast<char>(c.ch);
  return s;
}

}  // namespace fairlog
