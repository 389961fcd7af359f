#pragma once
// Reading numbers from text.
#include <optional>
#include <string_view>

namespace fairlog {

// The numeric value of a text: leading blanks skipped, then the longest
// leading part that forms a decimal number (sign, digits, point and digits,
// exponent) is converted; a text without such a part is 0.
double NumericValue(std::string_view text);

// A typed numeric entry: the whole entry, blanks around it aside, must be a
// number; an empty entry is 0. nullopt when the entry is not a number.
std::optional<double> ParseNumberEntry(std::string_view text);

}  // namespace fairlog
