/*
 * Turns bytes that may hold anything into text fit for one line of a message. Each public function
 * goes through Escaped; ShownPath passes npos as its limit, so a path is not cut.
 */
#include "cli/messages.h"

#include <cstdio>

#include "text/cp437.h"
#include "text/text.h"

namespace fairlog::cli {
namespace {

std::string Hex(unsigned value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\x%02X", value);
  return buf;
}

bool IsControl(char32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

std::string Escaped(std::string_view text, std::size_t most) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size();) {
    // Tested only while text remains, so a value of exactly 60 characters gets no "…". An escape
    // such as \x1B counts as one character.
    if (characters == most) return out + "…";
    const std::size_t start = i;
    const auto cp = NextUtf8(text, i);
    if (!cp) {
      // Only one byte is given up, so reading resumes at a valid character right after it.
      i = start + 1;
      out += Hex(static_cast<unsigned char>(text[start]));
    } else if (IsControl(*cp)) {
      out += Hex(static_cast<unsigned>(*cp));
    } else {
      out.append(text.substr(start, i - start));
    }
    ++characters;
  }
  return out;
}

}  // namespace

std::string Shown(std::string_view text) { return Escaped(text, kShownCharacters); }

std::string ShownPath(std::string_view path) { return Escaped(path, std::string_view::npos); }

std::string QuotedShown(std::string_view text) { return "\"" + Shown(text) + "\""; }

std::string ShownStored(std::string_view cp437) { return Shown(Cp437ToUtf8(TrimRight(std::string(cp437)))); }

}  // namespace fairlog::cli
