#pragma once
// The one translation between the suite's bytes (code page 437) and the
// terminal's Unicode. Every byte has a glyph, so no data byte can ever reach
// the terminal as a control character.
#include <cstdint>
#include <optional>
#include <string>

namespace fairlog {

char32_t Cp437ToUnicode(std::uint8_t code);
std::optional<std::uint8_t> UnicodeToCp437(char32_t cp);
void AppendUtf8(std::string& out, char32_t cp);
// Converts a CP437 byte string to UTF-8 (used by tests and the terminal).
std::string Cp437ToUtf8(const std::string& bytes);
// Converts UTF-8 text to CP437; characters without a CP437 code become '?'.
std::string Utf8ToCp437(const std::string& utf8);

}  // namespace fairlog
