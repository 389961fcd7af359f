// Every byte has a visible glyph, and glyphs map back to their bytes.
#include <gtest/gtest.h>

#include "text/cp437.h"

namespace fairlog {
namespace {

TEST(Cp437, NoByteReachesTheTerminalAsAControlCharacter) {
  for (int code = 0; code < 256; ++code) {
    char32_t cp = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    EXPECT_GE(cp, 0x20u) << code;
    EXPECT_FALSE(cp >= 0x7F && cp < 0xA0) << code;
  }
}

TEST(Cp437, FrameCharactersAndRoundTrip) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB\xBA\xC8\xBC\xCC\xB9\xCB\xCA\xDA\xC4\xBF\xB3\xC0\xD9\xB0\xDB"),
            "╔═╗║╚╝╠╣╦╩┌─┐│└┘░█");
  for (int code = 1; code < 256; ++code) {
    auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    ASSERT_TRUE(back) << code;
    EXPECT_EQ(*back, code);
  }
}

}  // namespace
}  // namespace fairlog
