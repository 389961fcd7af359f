#include "help/help_screen.h"

#include "screen/screen.h"
#include "terminal/console.h"
#include "text/text.h"

namespace fairlog {
namespace {

// Widths of the date, title and time cells, and the blanks before date and time.
struct HeadCells {
  std::size_t date, dateLead, title, time, timeLead;
  int width;
};

constexpr HeadCells CellsOf(FrameHead head) {
  switch (head) {
    case FrameHead::Narrow: return {14, 4, 48, 12, 2, 78};
    case FrameHead::NarrowDate: return {12, 2, 48, 14, 2, 78};
    case FrameHead::Wide: break;
  }
  return {16, 4, 44, 16, 4, 80};
}

std::string Cell(std::size_t lead, std::string_view text, std::size_t width) {
  return PadTo(std::string(lead, ' ') + std::string(text), width);
}

// corners: left, the two cell dividers, right
std::string Border(const HeadCells& c, char left, char divider, char right) {
  const char run = '\xCD';
  return left + std::string(c.date, run) + divider + std::string(c.title, run) + divider + std::string(c.time, run) +
         right;
}

// Appends the line, or the three lines of a frame head; framed lines and the
// frame bottom take the width of the last frame head.
void AddScreenLine(const HelpLine& line, std::string_view text, int& width, std::vector<std::string>& out) {
  const char side = '\xBA';
  switch (line.kind) {
    case HelpLineKind::FrameHead: {
      const HeadCells c = CellsOf(line.head);
      width = c.width;
      out.push_back(Border(c, '\xC9', '\xCB', '\xBB'));
      out.push_back(side + Cell(c.dateLead, line.date, c.date) + side + Cell(0, text, c.title) + side +
                    Cell(c.timeLead, line.time, c.time) + side);
      out.push_back(Border(c, '\xCC', '\xCA', '\xB9'));
      break;
    }
    case HelpLineKind::Framed: out.push_back(side + Cell(0, text, static_cast<std::size_t>(width - 2)) + side); break;
    case HelpLineKind::FrameBottom:
      out.push_back('\xC8' + std::string(static_cast<std::size_t>(width - 2), '\xCD') + '\xBC');
      break;
    case HelpLineKind::Text: out.emplace_back(text); break;
  }
}

}  // namespace

std::vector<std::string> ScreenLines(HelpScreen screen) {
  std::vector<std::string> out;
  int width = 78;  // framed lines before any frame head
  for (const HelpLine& line : screen) {
    const std::string rule(static_cast<std::size_t>(line.rule), '=');
    AddScreenLine(line, line.rule > 0 ? std::string_view(rule) : line.text, width, out);
  }
  return out;
}

void ShowHelpScreen(Console& con, HelpScreen screen) {
  con.Clear();
  int row = 1;
  for (const std::string& text : ScreenLines(screen)) {
    con.Write(row, 1, text);
    if (row == Console::kRows)
      con.ScrollUp();
    else
      ++row;
  }
  con.MoveCursor(row, 1);
}

}  // namespace fairlog
