#pragma once
// Padding, trimming and case of the suite's fixed-width CP437 text fields.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fairlog {

// Upper-cases the letters a to z only; every other byte stays as it is.
std::string UpperCase(std::string_view text);
// A golfer's name, or a typed report title, in capitals, as the screens and
// the printouts show it: a to z, and every letter whose capital code page
// 437 has (é É, ñ Ñ, ö Ö, ü Ü, ç Ç, æ Æ, å Å, ä Ä); a letter without one (á,
// í, ó, ú) stays as it is. Keys keep the a to z rule, so that a stored key
// still matches what is typed.
std::string UpperCaseName(std::string_view text);
std::string TrimRight(std::string_view text);
std::string TrimLeft(std::string_view text);
std::string Trim(std::string_view text);
// text cut or blank-padded to width
std::string PadTo(std::string_view text, std::size_t width);
// The last two digits of n, with a leading zero: "07", "93".
std::string TwoDigits(int n);
// The first count fields of a line of tab-separated fields (the suite's own
// one-line files), missing ones empty.
std::vector<std::string> TabFields(std::string_view line, std::size_t count);

}  // namespace fairlog
