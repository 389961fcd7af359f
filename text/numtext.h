#pragma once
// Reading numbers from text.
#include <optional>
#include <string>
#include <string_view>

namespace fairlog {

// The numeric value of a text: leading blanks skipped, then the longest
// leading part that forms a decimal number (sign, digits, point and digits,
// exponent) is converted; a text without such a part is 0.
double NumericValue(std::string_view text);

// A number kept as text in a record (the score count) is read with the
// blanks inside it ignored: " 5 " is 5, "1 2" is 12, three blanks are 0.
// This is the text to read it from.
std::string WithoutBlanks(std::string_view text);

// A typed numeric entry: the whole entry, blanks around it aside, must be a
// number; an empty entry is 0. nullopt when the entry is not a number.
std::optional<double> ParseNumberEntry(std::string_view text);

}  // namespace fairlog
