// The glyphs a terminal is sent for the CP437 codes, by its character set.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "terminal/charset.h"

namespace fairlog {
namespace {

// acsc of vt100 (no solid block) and of tmux (with one).
constexpr std::string_view kVt100Acsc = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
// The string is read in pairs, the VT100 name of a glyph and then the character that draws it. The
// pair 00 is the solid block, which kVt100Acsc lacks.
constexpr std::string_view kTmuxAcsc = "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

bool Latin1(char32_t c) { return c < 0x100; }
bool Ascii(char32_t c) { return c < 0x80; }

// A glyph written out: the character, "acs:" and its name, or "ascii:" and the stand-in.
std::string Shown(const Glyph& g) {
  // The number is decimal, not the usual hexadecimal: 'A' shows as U+65 and the double corner
  // 0x2554 as U+9556. The expected texts are built with to_string for the same reason.
  if (g.kind == Glyph::Kind::Locale) return "U+" + std::to_string(static_cast<unsigned>(g.character));
  return (g.kind == Glyph::Kind::Alternate ? "acs:" : "ascii:") + std::string(1, g.ascii);
}

TEST(GlyphTable, EachCodeAsTheLocaleHasItElseTheAlternateSetElseAStandIn) {
  struct Case {
    const char* what;
    bool utf8;
    bool (*inLocale)(char32_t);
    std::string_view acsc;
    std::uint8_t code;
    std::string shown;
  };
  // The UTF-8 rows pass Ascii as the locale's test, which denies both glyphs, so they pass only if
  // the utf8 flag decides alone. Code 219 comes with both sets: "acs:0" where the set has a block,
  // '#' where it has none.
  const Case cases[] = {
      {"UTF-8 has the double corner", true, Ascii, "", 201, "U+" + std::to_string(0x2554)},
      {"UTF-8 has the smiley", true, Ascii, "", 1, "U+" + std::to_string(0x263A)},
      {"Latin-1 has e acute", false, Latin1, kVt100Acsc, 130, "U+" + std::to_string(0xE9)},
      {"Latin-1 has the middle dot", false, Latin1, kVt100Acsc, 250, "U+" + std::to_string(0xB7)},
      {"the double corner drawn single", false, Latin1, kVt100Acsc, 201, "acs:l"},
      {"the double line drawn single", false, Ascii, kVt100Acsc, 205, "acs:q"},
      {"the frame's side", false, Ascii, kVt100Acsc, 186, "acs:x"},
      {"the frame's tee", false, Ascii, kVt100Acsc, 204, "acs:t"},
      {"the light shade", false, Ascii, kVt100Acsc, 176, "acs:a"},
      {"a solid block where the set has one", false, Ascii, kTmuxAcsc, 219, "acs:0"},
      {"no solid block in vt100's set", false, Ascii, kVt100Acsc, 219, "ascii:#"},
      {"a corner with no alternate set", false, Ascii, "", 201, "ascii:+"},
      {"a line with no alternate set", false, Ascii, "", 205, "ascii:-"},
      {"a side with no alternate set", false, Ascii, "", 186, "ascii:|"},
      {"a shade with no alternate set", false, Ascii, "", 176, "ascii:#"},
      {"e acute in ASCII", false, Ascii, kVt100Acsc, 130, "ascii:."},
      {"the smiley in ASCII", false, Ascii, "", 1, "ascii:."},
      {"a letter everywhere", false, Ascii, "", 'A', "U+65"},
  };
  for (const Case& c : cases) {
    const GlyphTable table(c.utf8, c.inLocale, c.acsc);
    EXPECT_EQ(Shown(table[c.code]), c.shown) << c.what;
  }
}

TEST(GlyphTable, TheLocalesOwnSet) {
  // setlocale changes the whole process, so the test sets each locale before asking about it and
  // returns to "C" at the end.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  EXPECT_TRUE(LocaleIsUtf8());
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  EXPECT_FALSE(LocaleIsUtf8());
  EXPECT_TRUE(LocaleHas(U'A'));
  EXPECT_FALSE(LocaleHas(U'\u00E9'));
  // This locale is often not installed; its checks are then left out rather than failed.
  if (std::setlocale(LC_CTYPE, "en_US.ISO-8859-1") != nullptr) {
    EXPECT_FALSE(LocaleIsUtf8());
    EXPECT_TRUE(LocaleHas(U'\u00E9'));
    EXPECT_FALSE(LocaleHas(U'\u2554'));
  }
  std::setlocale(LC_CTYPE, "C");
}

TEST(LocaleToCp437, TextInTheLocalesSet) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  // The two bytes of e acute become the single code 0x82, and the three bytes of the euro become
  // one '?', not three.
  EXPECT_EQ(LocaleToCp437("/tmp/caf\xc3\xa9/\xe2\x82\xac", '?'), "/tmp/caf\x82/?");  // the euro has no code
  // The literal is split because a hex escape takes every hex digit that follows: in one piece,
  // \xff and the b after it would be a single escape. The cases are a byte that is never valid, a
  // lead byte before a plain letter, and a lead byte at the end; the letters after them must
  // survive.
  EXPECT_EQ(LocaleToCp437("a\xff"
                          "b\xc3"
                          "c\xc3",
                          '?'),
            "a?b?c?");  // broken characters
  std::setlocale(LC_CTYPE, "C");
  // In the "C" locale the byte 0xE9 stands for no character, so it is replaced although Latin-1
  // would have one for it.
  EXPECT_EQ(LocaleToCp437("caf\xe9", '?'), "caf?");
}

}  // namespace
}  // namespace fairlog
