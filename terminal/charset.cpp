/*
 * Chooses how each of the 256 CP437 codes is shown on the terminal, and turns text in the locale's
 * set back into CP437. The GlyphTable constructor settles every choice once, so a later lookup is
 * a plain array read. In the other direction LocaleToCp437 feeds DecodeLocaleByte one byte at a
 * time, with a caller-owned state that carries an unfinished character between calls. The locale
 * functions read the current LC_CTYPE, so setlocale has to run before them.
 */
#include "terminal/charset.h"

#include <langinfo.h>
#include <climits>
#include <clocale>
#include <cstring>
#include <cwchar>

#include "text/cp437.h"

namespace fairlog {
namespace {

struct Fallback {
  std::uint8_t code;
  char alternate;  // the acsc name, 0 when the alternate set has nothing like it
  char ascii;
};

// The line and block glyphs, and the few others the alternate set has.
// Double lines have only single ones there.
constexpr Fallback kFallbacks[] = {
    // Single lines.
    {218, 'l', '+'},
    {191, 'k', '+'},
    {192, 'm', '+'},
    {217, 'j', '+'},
    {196, 'q', '-'},
    {179, 'x', '|'},
    {195, 't', '+'},
    {180, 'u', '+'},
    {194, 'w', '+'},
    {193, 'v', '+'},
    {197, 'n', '+'},
    // Double lines.
    {201, 'l', '+'},
    {187, 'k', '+'},
    {200, 'm', '+'},
    {188, 'j', '+'},
    {205, 'q', '-'},
    {186, 'x', '|'},
    {204, 't', '+'},
    {185, 'u', '+'},
    {203, 'w', '+'},
    {202, 'v', '+'},
    {206, 'n', '+'},
    // Single and double mixed.
    {213, 'l', '+'},
    {214, 'l', '+'},
    {184, 'k', '+'},
    {183, 'k', '+'},
    {212, 'm', '+'},
    {211, 'm', '+'},
    {190, 'j', '+'},
    {189, 'j', '+'},
    {198, 't', '+'},
    {199, 't', '+'},
    {181, 'u', '+'},
    {182, 'u', '+'},
    {209, 'w', '+'},
    {210, 'w', '+'},
    {207, 'v', '+'},
    {208, 'v', '+'},
    {216, 'n', '+'},
    {215, 'n', '+'},
    // Shades and blocks.
    {176, 'a', '#'},
    {177, 'a', '#'},
    {178, 'a', '#'},
    {219, '0', '#'},
    {220, 0, '#'},
    {221, 0, '#'},
    {222, 0, '#'},
    {223, 0, '#'},
    {254, 0, '#'},
    // Symbols.
    {248, 'f', '.'},
    {241, 'g', '.'},
    {250, '~', '.'},
    {249, '~', '.'},
    {7, '~', '.'},
    {243, 'y', '.'},
    {242, 'z', '.'},
    {227, '{', '.'},
    {156, '}', '.'},
    {4, '`', '.'},
    {24, '-', '.'},
    {25, '.', '.'},
    {26, '+', '.'},
    {27, ',', '.'},
    // Blanks.
    {0, 0, ' '},
    {255, 0, ' '},
};

const Fallback* FallbackOf(std::uint8_t code) {
  for (const Fallback& f : kFallbacks)
    if (f.code == code) return &f;
  return nullptr;
}

// The characters of the alternate set that the terminal has: the first of
// each pair of acsc.
bool AcscHas(std::string_view acsc, char name) {
  // Steps by whole pairs, so an odd last character is ignored: "qqxx" names q and x.
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
    if (acsc[i] == name) return true;
  return false;
}

}  // namespace

GlyphTable::GlyphTable(bool utf8, const std::function<bool(char32_t)>& inLocale, std::string_view acsc) {
  for (int code = 0; code < 256; ++code) {
    Glyph& g = glyphs_[static_cast<std::size_t>(code)];
    const auto byte = static_cast<std::uint8_t>(code);
    const char32_t character = Cp437ToUnicode(byte);
    if (utf8 || inLocale(character)) {
      g = Glyph{Glyph::Kind::Locale, character, ' '};
      continue;
    }
    // Code 201 becomes alternate 'l' if acsc names l, else '+'; code 220 has no alternate and
    // becomes '#'; code 128 has no entry and becomes '.'.
    const Fallback* f = FallbackOf(byte);
    if (f != nullptr && f->alternate != 0 && AcscHas(acsc, f->alternate)) {
      g = Glyph{Glyph::Kind::Alternate, U' ', f->alternate};
    } else {
      g = Glyph{Glyph::Kind::Ascii, U' ', f != nullptr ? f->ascii : '.'};
    }
  }
}

bool LocaleIsUtf8() {
  const char* set = nl_langinfo(CODESET);
  return set != nullptr && (std::strcmp(set, "UTF-8") == 0 || std::strcmp(set, "utf8") == 0);
}

bool LocaleHas(char32_t character) {
  char out[MB_LEN_MAX];
  // A fresh state for each call, so that no earlier conversion affects the answer.
  std::mbstate_t state{};
  return std::wcrtomb(out, static_cast<wchar_t>(character), &state) != static_cast<std::size_t>(-1);
}

int DecodeLocaleByte(std::uint8_t byte, std::mbstate_t& state, char32_t& character) {
  wchar_t wc = 0;
  const char c = static_cast<char>(byte);
  const std::size_t n = std::mbrtowc(&wc, &c, 1, &state);
  if (n == static_cast<std::size_t>(-2)) return -2;
  if (n == static_cast<std::size_t>(-1)) {
    // After an error mbrtowc leaves the state unspecified, so it must be cleared before the next
    // byte.
    state = std::mbstate_t{};
    return -1;
  }
  // A zero byte also ends here: mbrtowc returns 0 for it, and the caller gets character 0 with
  // result 1.
  character = static_cast<char32_t>(wc);
  return 1;
}

std::string LocaleToCp437(std::string_view text, char missing) {
  std::string out;
  std::mbstate_t state{};
  bool partial = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t character = 0;
    const int r = DecodeLocaleByte(static_cast<std::uint8_t>(text[i]), state, character);
    // An error right after an unfinished character is blamed on that character, not on this byte.
    // In UTF-8, C3 then 41 gives one `missing` for C3, and 41 is then read as 'A'.
    const bool broken = r == -1 && partial;
    partial = r == -2;
    if (partial) continue;
    if (broken) {  // the character before was cut off by this byte, which is read anew
      out += missing;
      // Undoes the loop's step. The byte is reread only once, because partial is now false and a
      // second error falls through to the line that writes `missing`.
      --i;
      continue;
    }
    const auto code = r < 0 ? std::nullopt : UnicodeToCp437(character);
    out += code ? static_cast<char>(*code) : missing;
  }
  // Text that ends inside a character still yields one `missing` for it.
  if (partial) out += missing;
  return out;
}

}  // namespace fairlog
