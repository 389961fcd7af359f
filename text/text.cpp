/*
 * Shapes single-byte text: each function reads a view and returns new strings, leaving its input
 * unchanged. Only name capitals depend on the code page, through a 256-entry table built on first
 * use and shared by later calls. Trimming and padding know just the space as a blank, so tabs and
 * zero bytes stay.
 */
#include "text/text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/cp437.h"

namespace fairlog {

std::string UpperCase(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

namespace {

// The capital of each byte, from the code page's own glyphs: a to z, and the
// Latin-1 small letters whose capital is in the code page too.
std::array<char, 256> NameCapitals() {
  std::array<char, 256> capital{};
  for (int b = 0; b < 256; ++b) {
    capital[static_cast<std::size_t>(b)] = static_cast<char>(b);
    const char32_t cp = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    char32_t upper = 0;
    if (cp >= U'a' && cp <= U'z') upper = cp - 0x20;
    // A Latin-1 capital lies 0x20 below its small letter: é 0xE9 gives É 0xC9. 0xF7 is the
    // division sign, not a letter.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) upper = cp - 0x20;
    if (upper == 0) continue;
    if (const auto code = UnicodeToCp437(upper)) capital[static_cast<std::size_t>(b)] = static_cast<char>(*code);
  }
  return capital;
}

}  // namespace

std::string UpperCaseName(std::string_view text) {
  static const std::array<char, 256> capital = NameCapitals();
  std::string s(text);
  // Without the cast, bytes from 128 up would be negative indexes where char is signed.
  for (char& c : s) c = capital[static_cast<unsigned char>(c)];
  return s;
}

std::string TrimRight(std::string_view text) {
  std::size_t n = text.size();
  while (n > 0 && text[n - 1] == ' ') --n;
  return std::string(text.substr(0, n));
}

std::string TrimLeft(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return std::string(text.substr(i));
}

std::string Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

std::string PadTo(std::string_view text, std::size_t width) {
  std::string s(text.substr(0, std::min(width, text.size())));
  s.resize(width, ' ');
  return s;
}

std::string TwoDigits(int n) {
  // Adding 100 keeps a negative n in 0..99: -7 gives 93, then "93".
  const int d = (n % 100 + 100) % 100;
  return std::string{static_cast<char>('0' + d / 10), static_cast<char>('0' + d % 10)};
}

std::vector<std::string> TabFields(std::string_view line, std::size_t count) {
  std::vector<std::string> fields(count);
  for (std::size_t i = 0; i < count && !line.empty(); ++i) {
    const std::size_t tab = line.find('\t');
    fields[i] = std::string(line.substr(0, tab));
    // With no tab left, tab + 1 would wrap to 0 and repeat the last field in the remaining slots.
    line.remove_prefix(tab == std::string_view::npos ? line.size() : tab + 1);
  }
  return fields;
}

}  // namespace fairlog
