/*
 * Turns text into doubles by one number form: a sign, digits with an optional point, and an
 * exponent marked E or D. NumericValue converts the longest number at the start and ignores what
 * follows, while ParseNumberEntry refuses text that is not a number to its end.
 */
#include "screen/numtext.h"

#include <cstdlib>
#include <string>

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
  // A sign or point alone is no number: "-." gives 0, but ".5" and "5." pass.
  if (digits == 0) return 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < t.size() && IsDigit(t[j])) ++j, ++expDigits;
    // The exponent counts only with a digit: "12E+" has length 2, so ParseNumberEntry refuses it.
    if (expDigits > 0) i = j;
  }
  return i;
}

double Convert(std::string_view number) {
  std::string s(number);
  // strtod knows no D exponent: "1D3" becomes "1E3", 1000.
  for (char& c : s)
    if (c == 'D' || c == 'd') c = 'E';
  return std::strtod(s.c_str(), nullptr);
}

}  // namespace

double NumericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  text.remove_prefix(i);
  const std::size_t n = NumberLength(text);
  return n == 0 ? 0.0 : Convert(text.substr(0, n));
}

std::optional<double> ParseNumberEntry(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // A blank entry is 0, not an error.
  if (text.empty()) return 0.0;
  const std::size_t n = NumberLength(text);
  if (n == 0 || n != text.size()) return std::nullopt;
  return Convert(text);
}

}  // namespace fairlog
