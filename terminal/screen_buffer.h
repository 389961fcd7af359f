#pragma once
// The 80x25 character screen as the programs see it: CP437 bytes with their
// colours, the cursor, and which rows changed since they were last shown.
#include <array>
#include <cstdint>
#include <string>

namespace fairlog {

struct Cell {
  std::uint8_t ch = ' ';
  bool reverse = false;  // black on white
  bool operator==(const Cell&) const = default;
};

class ScreenBuffer {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  const Cell& At(int row, int col) const { return cells_[row - 1][col - 1]; }
  void Set(int row, int col, Cell c);
  void ClearAll();
  void ScrollUp();
  std::string RowText(int row) const;

  bool RowDirty(int row) const { return dirty_[row - 1]; }
  void MarkClean() { dirty_.fill(false); }

  int cursorRow = 1, cursorCol = 1;
  bool cursorVisible = false;
  int cursorStart = 11, cursorEnd = 13;

 private:
  std::array<std::array<Cell, kCols>, kRows> cells_{};
  std::array<bool, kRows> dirty_{};
};

}  // namespace fairlog
