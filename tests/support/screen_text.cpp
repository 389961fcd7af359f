/*
 * Turns the screen's CP437 bytes into UTF-8 for assertions; the Console overloads just pass on the
 * console's screen.
 */
#include "support/screen_text.h"

namespace fairlog::test {

std::string Row(const ScreenBuffer& screen, int row) {
  std::string text = screen.RowText(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return Cp437ToUtf8(text);
}

std::string Row(const Console& con, int row) { return Row(con.Screen(), row); }

std::string At(const ScreenBuffer& screen, int row, int col, int length) {
  // Cut before converting, while one column is still one byte; col 1 is byte 0. A length past the
  // row's end is clipped.
  return Cp437ToUtf8(screen.RowText(row).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(length)));
}

std::string At(const Console& con, int row, int col, int length) { return At(con.Screen(), row, col, length); }

std::string Dump(const ScreenBuffer& screen) {
  std::string out;
  for (int r = 1; r <= ScreenBuffer::kRows; ++r) out += Row(screen, r) + "\n";
  return out;
}

}  // namespace fairlog::test
