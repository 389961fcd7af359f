/*
 * Draws text, boxes and messages on a console 80 columns wide, with rows and columns counted from
 * 1, and waits for keys. Both line styles and the welcome rings go through one box routine that
 * takes its glyphs as a table. Menu waits hide the cursor, then share a loop that repaints date
 * and time in the header band. The message box borrows rows above 21 and puts them back cell by
 * cell, but rows 21 to 23 are left blank. Nothing is remembered here between calls: what lasts is
 * in the Console passed in.
 */
#include "screen/screen.h"

#include <algorithm>
#include <array>
#include <vector>

#include "system/clock.h"
#include "terminal/console.h"
#include "text/text.h"

namespace fairlog {

void CenterText(Console& con, int row, std::string_view text) {
  // A text of 27 characters starts at (80 - 27) / 2 + 1 = 27. One of 82 or more would give a
  // column below 1, so the write clamps it to 1.
  const int col = (80 - static_cast<int>(text.size())) / 2 + 1;
  con.Write(row, col < 1 ? 1 : col, text);
  con.MoveCursor(row + 1, 1);
}

void WriteLines(Console& con, int row, int col, std::span<const char* const> lines) {
  for (const char* line : lines) con.Write(row++, col, line);
}

void ClearBlock(Console& con, int top, int bottom, int col, int width) {
  // A negative width cast to size_t would ask for an enormous string.
  if (width <= 0) return;
  const std::string blanks(static_cast<std::size_t>(width), ' ');
  for (int r = top; r <= bottom; ++r) con.Write(r, col, blanks);
}

void WriteNumberUpTo(Console& con, int row, int col, int last, std::string_view label, std::string_view number) {
  const auto room = static_cast<std::size_t>(last < col ? 0 : last - col + 1);
  // Only the digits decide whether the number fits; its trailing blank may be cut. With col 70 and
  // last 79 the room is 10: a label of 7 and the number "12345 " need 12, so the label is followed
  // by "%**".
  std::string_view digits = number;
  while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
  std::string text(label);
  if (label.size() + digits.size() <= room)
    text += number;
  else if (label.size() < room)
    text += "%" + std::string(room - label.size() - 1, '*');
  con.Write(row, col, std::string_view(text).substr(0, room));
}

void WriteFreeUpTo(Console& con, int row, int col, int last, std::string_view text) {
  // Reads text by reference, so the end moves back by itself once the trailing blanks are dropped.
  auto end = [&](int from) { return from + static_cast<int>(text.size()) - 1; };
  if (end(col) > last)
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Thirteen characters at column 70 would end at 82; with last 79 the start moves left to 67,
  // provided columns 67 to 69 are blank on the screen. The row's other text must therefore be
  // written before this call.
  int start = col;
  while (end(start) > last && start > 1 && con.Screen().At(row, start - 1).ch == ' ') --start;
  const auto room = static_cast<std::size_t>(last < start ? 0 : last - start + 1);
  con.Write(row, start, text.substr(0, room));
}

void ClearWorkArea(Console& con) {
  // Columns 2 to 79 of rows 4 to 19 lie inside the main frame, so its sides, the line on row 3 and
  // the border on row 20 survive.
  ClearBlock(con, 4, 19, 2, 78);
  ClearBlock(con, 21, 23, 1, 80);
}

namespace {

void DrawBox(Console& con, int top, int left, int bottom, int right, const char glyphs[6]) {
  // glyphs: top-left, top-right, bottom-left, bottom-right, horizontal, vertical
  con.Write(top, left, std::string(1, glyphs[0]));
  con.Write(top, right, std::string(1, glyphs[1]));
  con.Write(bottom, left, std::string(1, glyphs[2]));
  con.Write(bottom, right, std::string(1, glyphs[3]));
  for (int r = top + 1; r <= bottom - 1; ++r) {
    con.Write(r, left, std::string(1, glyphs[5]));
    con.Write(r, right, std::string(1, glyphs[5]));
  }
  // Sides that touch leave no run between the corners, and a negative length must not reach the
  // cast.
  if (right - left - 1 > 0) {
    const std::string run(static_cast<std::size_t>(right - left - 1), glyphs[4]);
    con.Write(top, left + 1, run);
    con.Write(bottom, left + 1, run);
  }
}

constexpr char kDouble[6] = {'\xC9', '\xBB', '\xC8', '\xBC', '\xCD', '\xBA'};
constexpr char kSingle[6] = {'\xDA', '\xBF', '\xC0', '\xD9', '\xC4', '\xB3'};

void DrawRing(Console& con, int top, int left, int bottom, int right, char glyph) {
  const char ring[6] = {glyph, glyph, glyph, glyph, glyph, glyph};
  DrawBox(con, top, left, bottom, right, ring);
}

}  // namespace

void DrawDoubleBox(Console& con, int top, int left, int bottom, int right) {
  DrawBox(con, top, left, bottom, right, kDouble);
}

void DrawSingleBox(Console& con, int top, int left, int bottom, int right) {
  DrawBox(con, top, left, bottom, right, kSingle);
}

void DrawMainFrame(Console& con) {
  DrawDoubleBox(con, 1, 1, 20, 80);
  // The order matters: this line crosses row 3 first, then its ends and the joints at columns 18
  // and 63 overwrite single cells of it and of the top border.
  con.Write(3, 2, std::string(78, '\xCD'));
  con.Write(3, 1, "\xCC");
  con.Write(3, 80, "\xB9");
  for (int col : {18, 63}) {
    con.Write(1, col, "\xCB");
    con.Write(3, col, "\xCA");
    con.Write(2, col, "\xBA");
  }
}

void DrawWelcomeBox(Console& con, int top, int left, int bottom, int right) {
  DrawDoubleBox(con, top, left, bottom, right);
  // The rings lie one and two cells outside the box, so top and left must be at least 3. The
  // welcome box at 10, 20 to 14, 61 reaches rows 8 to 16 and columns 18 to 63.
  DrawRing(con, top - 1, left - 1, bottom + 1, right + 1, '\xB0');
  DrawRing(con, top - 2, left - 2, bottom + 2, right + 2, '\xDB');
}

void ShowWelcome(Console& con, std::string_view greeting) {
  con.Clear();
  DrawWelcomeBox(con, 10, 20, 14, 61);
  CenterText(con, 12, greeting);
}

void WaitAnyKey(Console& con) {
  con.ShowCursor(false);
  con.WaitKey(-1);
}

std::vector<std::string> WrapMessage(std::string_view message, std::size_t width) {
  // The system's error closes the message, after its last ": ": it is never
  // broken when a line holds it.
  const std::size_t colon = message.rfind(": ");
  // Index from which no break is allowed. Without a ": ", or with an ending longer than width, it
  // is the message's size and breaks are allowed throughout.
  const std::size_t tail =
      colon != std::string_view::npos && message.size() - (colon + 2) <= width ? colon + 2 : message.size();
  std::vector<std::string> lines;
  std::size_t from = 0;
  // With width 12, "cannot open /a/b: No file" becomes "cannot open", "/a/b:" and "No file": the
  // blank inside "No file" lies past tail and is passed over. Width must be at least 1, or from
  // would not advance.
  while (message.size() - from > width) {
    std::size_t cut = from + width;  // a word longer than a line is cut
    for (std::size_t i = from + width; i-- > from;) {
      if (i < tail && (message[i] == ' ' || message[i] == '/')) {
        cut = i + 1;
        break;
      }
    }
    lines.push_back(TrimRight(std::string(message.substr(from, cut - from))));
    from = cut;
  }
  // Runs for an empty message too, so the result has at least one line; PressAnyKey relies on that
  // when it dereferences the longest.
  lines.emplace_back(message.substr(from));
  return lines;
}

void PressAnyKey(Console& con, std::string_view message) {
  con.Tone(100, 12);
  ClearBlock(con, 21, 23, 1, 80);
  // The box of columns 10 to 71 grows, centred, for a message longer than it
  // holds (a file's path and its error), up to the whole row; longer still,
  // it grows upwards from row 21, up to row 17, the message wrapped in it.
  constexpr std::size_t kRoom = 78;  // columns 2 to 79, inside the box
  constexpr int kHighestTop = 17;
  std::vector<std::string> lines = WrapMessage(message, kRoom);
  constexpr std::size_t kMostLines = 22 - kHighestTop;
  // At most 5 lines fit. Of 7 lines the fifth and sixth are dropped, keeping the first four and
  // the last.
  if (lines.size() > kMostLines) lines.erase(lines.begin() + (kMostLines - 1), lines.end() - 1);  // the error stays
  // One line gives top 21, five give 17; either way the last line lands on row 22, above the
  // bottom border.
  const int top = 21 - static_cast<int>(lines.size()) + 1;
  // What the box covers above row 21 is put back afterwards.
  std::vector<std::array<Cell, Console::kCols>> covered;
  for (int r = top; r < 21; ++r) {
    covered.emplace_back();
    for (int c = 1; c <= Console::kCols; ++c) covered.back()[c - 1] = con.Screen().At(r, c);
  }
  const int longest = static_cast<int>(
      std::max_element(lines.begin(), lines.end(), [](auto& a, auto& b) { return a.size() < b.size(); })->size());
  // The 4 extra columns are the two sides and a blank beside each. A longest line of 60 gives
  // width 64 from column 9; one of 78 is held to 80 and fills columns 2 to 79.
  const int width = std::min(80, std::max(62, longest + 4));
  const int left = (80 - width) / 2 + 1;
  ClearBlock(con, top, 20, 1, 80);
  DrawSingleBox(con, top, left, 23, left + width - 1);
  for (std::size_t i = 0; i < lines.size(); ++i) CenterText(con, top + 1 + static_cast<int>(i), lines[i]);
  // Written after the box because it replaces part of the bottom border.
  CenterText(con, 23, " Press any key to continue ");
  WaitAnyKey(con);
  ClearBlock(con, 21, 23, 1, 80);
  for (int r = top; r < 21; ++r) {
    for (int c = 1; c <= Console::kCols; ++c) {
      const Cell& cell = covered[static_cast<std::size_t>(r - top)][c - 1];
      // Each cell carries its own reverse attribute, so it is set before each write and switched
      // off after the loop, or later text would inherit the last cell's.
      con.SetReverse(cell.reverse);
      con.Write(r, c, std::string(1, static_cast<char>(cell.ch)));
    }
  }
  con.SetReverse(false);
}

Key WaitMenuKey(Console& con, Clock& clock) {
  con.ShowCursor(false);
  return WaitFieldKey(con, clock);
}

Key WaitFieldKey(Console& con, Clock& clock) {
  // A key already waiting is taken first, yet date and time are still painted once before it is
  // returned.
  auto key = con.PollKey();
  for (;;) {
    const DateTime now = clock.Now();
    con.Write(2, 6, TwoDigits(now.month) + "/" + TwoDigits(now.day) + "/" + TwoDigits(now.year));
    con.Write(2, 68, TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second));
    if (key) return key->Upper();
    // Sleeps until a key comes or the second changes, whichever is first.
    key = con.WaitKey(1000 - now.millisecond);
  }
}

Key WaitHelpKey(Console& con) {
  con.ShowCursor(false);
  // The result is dereferenced unchecked, which relies on a wait of -1 ending only with a key.
  return con.WaitKey(-1)->Upper();
}

void Pause(Console& con, int seconds) { con.WaitKey(seconds * 1000); }

void WrongKey(Console& con, Clock& clock) {
  con.Bell();
  CenterText(con, 22, kWrongNumber);
  // The key is discarded and the message stays on row 22 for the caller to clear or overwrite.
  WaitMenuKey(con, clock);
}

void DrawHelpPage(Console& con, const HelpPage& page) {
  con.Clear();
  DrawMainFrame(con);
  CenterText(con, 2, page.title);
  for (const HelpPageLine& line : page.lines) {
    // Blanks the whole row, corners included, so a second line given for row 20 would erase the
    // first.
    if (line.row == 20) con.Write(20, 1, std::string(80, ' '));
    con.Write(line.row, 3, line.text);
  }
}

}  // namespace fairlog
