#pragma once
// How a message of the tool shows a value it echoes: as UTF-8, on one line
// and short enough to read. Control characters (an escape sequence, a line
// end) and bytes that are not UTF-8 are shown as \xNN; after 60 characters
// the value is cut and ends in "…".
#include <string>
#include <string_view>

namespace fairlog::cli {

inline constexpr std::size_t kShownCharacters = 60;

// A value read from a file or the command line (meant to be UTF-8).
std::string Shown(std::string_view text);
// A file or folder name as given: its control characters shown so, but
// never cut, so that it can be found.
std::string ShownPath(std::string_view path);
// The same in double quotes.
std::string QuotedShown(std::string_view text);
// A value stored in the league (code page 437 bytes, a key name), trailing
// blanks dropped.
std::string ShownStored(std::string_view cp437);

}  // namespace fairlog::cli
