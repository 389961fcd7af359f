#include "text/numform.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

// Every number is written with std::to_chars, which never follows the
// locale: a German locale must not turn 71.5 into "71,5" on a screen or a card.

namespace fairlog {

std::string FreeInt(long value) {
  // Negated as unsigned, so that the most negative value has its digits too.
  const unsigned long magnitude =
      value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  return (value < 0 ? "-" : " ") + std::to_string(magnitude) + " ";
}

namespace {

std::string StripZeros(std::string s) {
  if (s.find('.') == std::string::npos) return s;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string Chars(double v, std::chars_format format, int precision) {
  char buf[512];
  const auto result = std::to_chars(buf, buf + sizeof buf, v, format, precision);
  return std::string(buf, result.ptr);
}

int ExponentOf(const std::string& scientific, std::size_t e) {
  int exponent = 0;
  const char* first = scientific.data() + e + 1;
  if (*first == '+') ++first;
  std::from_chars(first, scientific.data() + scientific.size(), exponent);
  return exponent;
}

// An exponent of at least two digits, as the free form writes it: E+07.
std::string TwoDigitExponent(int magnitude) {
  std::string digits = std::to_string(magnitude);
  return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

std::string FreeWhole(double value) {
  if (std::isnan(value)) return " %nan ";
  if (std::isinf(value)) return value < 0 ? " %-inf " : " %inf ";
  const double whole = std::nearbyint(value);
  if (whole >= -32768.0 && whole <= 32767.0) return FreeInt(static_cast<long>(whole));
  const std::string digits = Chars(std::fabs(whole), std::chars_format::fixed, 0);
  return (whole < 0 ? " %-" : " %") + digits + " ";
}

std::string BareSingle(float value) {
  if (std::isnan(value)) return "%nan";
  if (value == 0.0f) return "0";
  if (std::isinf(value)) return value < 0 ? "%-inf" : "%inf";
  const double v = std::fabs(static_cast<double>(value));
  const std::string text = Chars(v, std::chars_format::scientific, 6);  // seven significant digits
  const auto e = text.find('e');
  const int exponent = ExponentOf(text, e);
  std::string body;
  if (exponent < 7) {
    body = StripZeros(Chars(v, std::chars_format::fixed, 6 - exponent));
    if (body.size() > 1 && body[0] == '0' && body[1] == '.') body.erase(0, 1);
  }
  std::size_t digitCount = 0;
  for (char c : body) digitCount += (c >= '0' && c <= '9');
  if (exponent >= 7 || digitCount > 7) {  // seven digits cannot show it
    const int magnitude = exponent < 0 ? -exponent : exponent;
    body = StripZeros(text.substr(0, e)) + "E" + (exponent < 0 ? "-" : "+") + TwoDigitExponent(magnitude);
  }
  return (value < 0 ? "-" : "") + body;
}

std::string FreeSingle(float value) {
  std::string bare = BareSingle(value);
  return (bare[0] == '-' ? "" : " ") + bare + " ";
}

std::string Template(std::string_view pattern, double value) {
  const auto point = pattern.find('.');
  const int decimals = point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
  // An infinite or undefined value (a hand-edited course file's 1E39) has no
  // digits to round; it is too wide for any template.
  if (std::isnan(value)) return "%nan";
  if (std::isinf(value)) return value < 0 ? "%-inf" : "%inf";
  const bool negative = value < 0;
  // The exact decimal expansion of the value, rounded by hand so that an
  // exact half goes away from zero.
  const std::string digits = Chars(std::fabs(value), std::chars_format::fixed, 80);
  const auto dot = digits.find('.');
  std::string whole = digits.substr(0, dot);
  std::string frac = digits.substr(dot + 1);
  std::string kept = whole + frac.substr(0, static_cast<std::size_t>(decimals));
  if (frac[static_cast<std::size_t>(decimals)] >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[i] == '9') kept[i--] = '0';
    if (i < 0)
      kept.insert(kept.begin(), '1');
    else
      ++kept[i];
  }
  std::string intPart = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
  std::string text = intPart;
  if (decimals > 0) text += "." + kept.substr(kept.size() - static_cast<std::size_t>(decimals));
  // A value that rounds to nothing is no longer negative: -0.04 is " 0.0".
  if (negative && kept.find_first_not_of('0') != std::string::npos) text = "-" + text;
  if (text.size() > pattern.size()) return "%" + text;
  return std::string(pattern.size() - text.size(), ' ') + text;
}

long RoundHalfEven(double value) {
  // Values beyond what a long holds (a hand-edited field of 9E99) are held
  // at its ends rather than converted with undefined results.
  if (std::isnan(value)) return 0;
  const double r = std::nearbyint(value);
  if (r >= 9.2e18) return std::numeric_limits<long>::max();
  if (r <= -9.2e18) return std::numeric_limits<long>::min();
  return static_cast<long>(r);
}

std::optional<float> ToStoredSingle(double value) {
  if (!std::isfinite(value) || std::fabs(value) > 3.4e38) return std::nullopt;
  return ToSingle(value);
}

std::string ShortestSingle(float value) {
  char buf[64];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

std::optional<std::int16_t> ToInt16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double r = std::nearbyint(value);
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return static_cast<std::int16_t>(r);
}

}  // namespace fairlog
