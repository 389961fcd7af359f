#pragma once
// The one translation between the suite's bytes (code page 437) and the
// terminal's Unicode. Every byte has a glyph, so no data byte can ever reach
// the terminal as a control character.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fairlog {

char32_t Cp437ToUnicode(std::uint8_t code);
std::optional<std::uint8_t> UnicodeToCp437(char32_t cp);
void AppendUtf8(std::string& out, char32_t cp);
// Converts a CP437 byte string to UTF-8 (used by tests and the terminal).
std::string Cp437ToUtf8(const std::string& bytes);
// The character of the UTF-8 text that starts at i, i moved past it; nullopt
// (i moved past the byte) where no whole character starts.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& i);
// Converts UTF-8 text to CP437; characters without a CP437 code, and bytes
// that are no UTF-8, become '?'.
std::string Utf8ToCp437(const std::string& utf8);

}  // namespace fairlog
