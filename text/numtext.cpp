#include "text/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace fairlog {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number form at the start of text, 0 when there is none.
std::size_t NumberLength(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < t.size() && IsDigit(t[j])) ++j, ++expDigits;
    if (expDigits > 0) i = j;
  }
  return i;
}

// Where the first significant digit stands against the decimal point,
// exponent included: above 0 for a magnitude of 1 or more.
long DecimalMagnitude(std::string_view number) {
  const auto e = number.find_first_of("Ee");
  const std::string_view mantissa = number.substr(0, e);
  const auto point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  long lead = 0;
  const auto firstWhole = whole.find_first_of("123456789");
  if (firstWhole != std::string_view::npos) {
    lead = static_cast<long>(whole.size() - firstWhole);
  } else if (point != std::string_view::npos) {
    const std::string_view fraction = mantissa.substr(point + 1);
    lead = -static_cast<long>(std::min(fraction.find_first_of("123456789"), fraction.size()));
  }
  if (e == std::string_view::npos) return lead;
  const char* first = number.data() + e + 1;
  const char* last = number.data() + number.size();
  const bool negative = *first == '-';
  if (*first == '+' || *first == '-') ++first;
  long exponent = 0;
  // An exponent too long for a long is far beyond any double either way.
  if (std::from_chars(first, last, exponent).ec != std::errc()) exponent = 1000000;
  return negative ? lead - exponent : lead + exponent;
}

// The text as a double, never by the locale: "71.5" is 71.5 under any LANG.
// Out of range it gives what the C library's strtod gives: an infinity for
// a magnitude too large, zero for one too small.
double Convert(std::string_view number) {
  std::string s(number);
  for (char& c : s)
    if (c == 'D' || c == 'd') c = 'E';
  const char* first = s.data();
  const char* last = s.data() + s.size();
  const bool negative = *first == '-';
  if (*first == '+') ++first;
  double value = 0.0;
  const auto result = std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    value = DecimalMagnitude(s) > 0 ? HUGE_VAL : 0.0;
    if (negative) value = -value;
  }
  return value;
}

}  // namespace

double NumericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  text.remove_prefix(i);
  const std::size_t n = NumberLength(text);
  return n == 0 ? 0.0 : Convert(text.substr(0, n));
}

std::string WithoutBlanks(std::string_view text) {
  std::string kept;
  for (char c : text)
    if (c != ' ') kept += c;
  return kept;
}

std::optional<double> ParseNumberEntry(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return 0.0;
  const std::size_t n = NumberLength(text);
  if (n == 0 || n != text.size()) return std::nullopt;
  return Convert(text);
}

}  // namespace fairlog
