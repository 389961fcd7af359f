#pragma once
// The screen routines every program of the suite draws with.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key.h"

namespace fairlog {

class Console;
class Clock;

// ║, the frame's sides; nothing typed or shown inside the frame writes over it.
inline constexpr std::uint8_t kFrameSide = 0xBA;

inline constexpr std::string_view kWrongNumber = " Wrong Number ! Press any key to continue ";

void CenterText(Console& con, int row, std::string_view text);
// Writes the lines one a row from (row, col) down: a menu's items.
void WriteLines(Console& con, int row, int col, std::span<const char* const> lines);
void ClearBlock(Console& con, int top, int bottom, int col, int width);
// Writes label and number from col up to column last (79 inside the frame,
// whose side is never written over): a number whose digits would pass it
// shows as "%" and "*" up to it, never as digits cut short; the blank after
// a free-format number is only cut.
void WriteNumberUpTo(Console& con, int row, int col, int last, std::string_view label, std::string_view number);
// Writes a line of free-format numbers from col; one that would pass column
// last (79 inside the frame) drops its trailing blank and starts as far left
// as it needs to end at last, over blanks of the row only, so that no digit
// is lost; only where the blanks do not suffice is it cut at last.
void WriteFreeUpTo(Console& con, int row, int col, int last, std::string_view text);
void ClearWorkArea(Console& con);
void DrawDoubleBox(Console& con, int top, int left, int bottom, int right);
void DrawSingleBox(Console& con, int top, int left, int bottom, int right);
void DrawMainFrame(Console& con);
void DrawWelcomeBox(Console& con, int top, int left, int bottom, int right);
// A clear screen with the welcome box of the start-up and its greeting.
void ShowWelcome(Console& con, std::string_view greeting);
void WaitAnyKey(Console& con);
// The message in a box on rows 21 to 23 (higher, up to row 17, for one that
// needs more lines), " Press any key to continue " under it; after the key
// the rows above 21 are as they were.
void PressAnyKey(Console& con, std::string_view message);
// The lines of a message of the box: broken at blanks and after "/", the
// system's error after the last ": " never broken when one line holds it.
std::vector<std::string> WrapMessage(std::string_view message, std::size_t width);
// Waits for a key with date and time running in the header band; returns
// the key with its letter upper-cased.
Key WaitMenuKey(Console& con, Clock& clock);
// The same with the cursor left as it is, for a screen that takes typing key
// by key where the cursor stands.
Key WaitFieldKey(Console& con, Clock& clock);
// Waits for a key without date or time (the help program's wait).
Key WaitHelpKey(Console& con);
// Pauses for the given seconds; a key press ends the pause and is consumed.
void Pause(Console& con, int seconds);
// The bell, the wrong-number message on row 22 and a key that is not acted on.
void WrongKey(Console& con, Clock& clock);

// A page of a program's own help, as its menu shows it: the standard frame,
// the title centred in the header band, and each line at its row from
// column 3; a line on row 20 takes the frame's bottom border away first.
// The last line is kHelpPressEnter, and any key goes on, Esc too.
struct HelpPageLine {
  int row;
  std::string text;
};
struct HelpPage {
  const char* title;
  std::vector<HelpPageLine> lines;
};
inline constexpr std::string_view kHelpPressEnter = "Press Enter or CR to continue.";
void DrawHelpPage(Console& con, const HelpPage& page);

}  // namespace fairlog
