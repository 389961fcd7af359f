#pragma once
// A help screen is a fixed list of lines: plain texts, and the pieces of the
// sample frames (a frame head, framed lines, a frame bottom) that show the
// operator what the suite's screens look like.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fairlog {

class Console;

enum class HelpLineKind { Text, Framed, FrameHead, FrameBottom };

// The three header bands a sample frame can have: the main frame's band of
// 80 columns, and two of 78 columns that differ in the date and time cells.
enum class FrameHead { Wide, Narrow, NarrowDate };

struct HelpLine {
  HelpLineKind kind = HelpLineKind::Text;
  std::string_view text;  // the text, or the title of a frame head
  int rule = 0;           // when above 0 the text is this many "=" instead
  FrameHead head = FrameHead::Wide;
  std::string_view date;
  std::string_view time;
};

using HelpScreen = std::span<const HelpLine>;
using HelpTopic = std::span<const HelpScreen>;

constexpr HelpLine MakeLine(HelpLineKind kind, std::string_view text, int rule) {
  HelpLine line;
  line.kind = kind;
  line.text = text;
  line.rule = rule;
  return line;
}
constexpr HelpLine Empty() { return {}; }
constexpr HelpLine Line(std::string_view text) { return MakeLine(HelpLineKind::Text, text, 0); }
constexpr HelpLine Rule(int count) { return MakeLine(HelpLineKind::Text, {}, count); }
constexpr HelpLine Framed(std::string_view text) { return MakeLine(HelpLineKind::Framed, text, 0); }
constexpr HelpLine FramedRule(int count) { return MakeLine(HelpLineKind::Framed, {}, count); }
constexpr HelpLine Bottom() { return MakeLine(HelpLineKind::FrameBottom, {}, 0); }
constexpr HelpLine Head(FrameHead head, std::string_view date, std::string_view title, std::string_view time) {
  HelpLine line = MakeLine(HelpLineKind::FrameHead, title, 0);
  line.head = head;
  line.date = date;
  line.time = time;
  return line;
}

// The screen's lines as they are written, frame pieces built out (CP437).
std::vector<std::string> ScreenLines(HelpScreen screen);

// Clears the screen and writes the lines from row 1 as a scrolling console
// does: a line written on row 25 moves the whole screen up by one row.
void ShowHelpScreen(Console& con, HelpScreen screen);

}  // namespace fairlog
