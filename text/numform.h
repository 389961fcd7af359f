#pragma once
// The number forms of every screen and printout.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fairlog {

// Free format of an integer: a blank (or minus sign), the digits, a blank.
std::string FreeInt(long value);
// Free format of a whole number held as a real (a course handicap): as
// FreeInt within -32768..32767, which an integer of the record holds; beyond
// it the value is too wide and shows with "%" before it (" %40000 ",
// " %-40000 ", " %inf ", " %nan ").
std::string FreeWhole(double value);
// Free format of a single-precision value: at most seven significant digits,
// no trailing zeros, no point for a whole value, no zero before the point of
// a value below 1 (" .5 "), the exponent form where seven digits cannot show
// the value (" 1E+07 "); a blank or minus sign before, a blank after. A value
// with no digits shows as " %inf ", " %-inf " or " %nan ".
std::string FreeSingle(float value);
// The free form without its surrounding blanks ("-.5", "72", "71.5").
std::string BareSingle(float value);
// A template such as "##.#", "##" or "###.##": the value rounded to the
// template's decimals (halves away from zero, from the exact value) and
// right-aligned in the template's width; "%" and the full value when too wide.
// A value that rounds to zero has no minus sign (" 0.0" for -0.04).
std::string Template(std::string_view pattern, double value);
// Real to integer: the nearest integer, an exact half to the even neighbour.
long RoundHalfEven(double value);
// The value rounded as above when a 16-bit field can hold it (-32768..32767);
// nullopt for any other value, infinities and NaN included.
std::optional<std::int16_t> ToInt16(double value);
// Rounds to IEEE single precision, as where a single is stored.
inline float ToSingle(double value) { return static_cast<float>(value); }
// The value as a single when one can hold it; nullopt for infinities, NaN
// and values beyond single precision's range.
std::optional<float> ToStoredSingle(double value);
// The shortest text that reads back as the same single ("5.3", not
// "5.300000190734863").
std::string ShortestSingle(float value);

}  // namespace fairlog
