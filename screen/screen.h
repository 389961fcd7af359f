#pragma once
// The screen routines every program of the suite draws with.
#include <span>
#include <string>
#include <string_view>

namespace fairlog {

class Console;
class Clock;

// Key constants, compared against the key that WaitMenuKey leaves.
inline const std::string EscKey = "\x1b";
inline const std::string EnterKey = "\r";
inline const std::string PgUpKey = std::string("\0I", 2);
inline const std::string PgDnKey = std::string("\0Q", 2);

inline constexpr std::string_view kWrongNumber = " Wrong Number ! Press any key to continue ";

// Upper-cases the letters a to z only; every other byte stays as it is.
std::string UpperCase(std::string_view text);
std::string TrimRight(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string Trim(std::string_view text);
// text cut or blank-padded to width
std::string PadTo(std::string_view text, std::size_t width);

void CenterText(Console& con, int row, std::string_view text);
// Writes the lines one a row from (row, col) down: a menu's items.
void WriteLines(Console& con, int row, int col, std::span<const char* const> lines);
void ClearBlock(Console& con, int top, int bottom, int col, int width);
void ClearWorkArea(Console& con);
void DrawDoubleBox(Console& con, int top, int left, int bottom, int right);
void DrawSingleBox(Console& con, int top, int left, int bottom, int right);
void DrawMainFrame(Console& con);
void DrawWelcomeBox(Console& con, int top, int left, int bottom, int right);
void WaitAnyKey(Console& con);
void PressAnyKey(Console& con, std::string_view message);
// Waits for a key with date and time running in the header band; returns
// the key upper-cased (letters only; extended keys keep their 0).
std::string WaitMenuKey(Console& con, Clock& clock);
// Waits for a key without date or time (the help program's wait).
std::string WaitHelpKey(Console& con);
// Pauses for the given seconds; a key press ends the pause and is consumed.
void Pause(Console& con, int seconds);
// The bell, the wrong-number message on row 22 and a key that is not acted on.
void WrongKey(Console& con, Clock& clock);

}  // namespace fairlog
