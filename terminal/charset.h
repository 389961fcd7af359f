#pragma once
// The terminal's character set, as the locale names it (LC_CTYPE only):
// how each CP437 glyph is shown there, and how text in that set is taken
// back into CP437. The data never changes; only what the terminal is sent.
#include <array>
#include <cstdint>
#include <cwchar>
#include <functional>
#include <string>
#include <string_view>

namespace fairlog {

// How one CP437 code is shown: as a character of the locale's set (which
// ncursesw encodes), as a line-drawing character of the terminal's
// alternate set (named as terminfo's acsc names it: 'q' for a horizontal
// line), or as an ASCII stand-in.
struct Glyph {
  enum class Kind { Locale, Alternate, Ascii };
  Kind kind = Kind::Ascii;
  char32_t character = U' ';  // Locale
  char ascii = ' ';           // Alternate: the acsc name; Ascii: the stand-in
};

class GlyphTable {
 public:
  // utf8: the locale's set is UTF-8, which has every glyph. Otherwise each
  // glyph is shown as the locale's set has it (inLocale), else by the
  // alternate set where acsc has it (single lines only: a double frame is
  // drawn single), else by + - | # or ".".
  GlyphTable(bool utf8, const std::function<bool(char32_t)>& inLocale, std::string_view acsc);
  const Glyph& operator[](std::uint8_t code) const { return glyphs_[code]; }

 private:
  std::array<Glyph, 256> glyphs_;
};

// The current LC_CTYPE's set.
bool LocaleIsUtf8();
bool LocaleHas(char32_t character);

// Decodes text in the locale's set into CP437; a character that CP437 does
// not have, or a byte that is no character, becomes `missing`.
std::string LocaleToCp437(std::string_view text, char missing);

// One byte of a character in the locale's set: the character once it is
// whole (1), -2 while more is to come, -1 for a byte that cannot be part of
// one (the state is then reset).
int DecodeLocaleByte(std::uint8_t byte, std::mbstate_t& state, char32_t& character);

}  // namespace fairlog
