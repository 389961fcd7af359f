// Names in capitals on the printouts: every letter whose capital code page
// 437 has; keys keep the a to z rule.
#include <gtest/gtest.h>

#include <map>

#include "text/text.h"

namespace fairlog {
namespace {

TEST(UpperCaseName, EveryByteGoesToItsCapitalWhereTheCodePageHasOne) {
  std::map<int, int> capital;
  for (int c = 'a'; c <= 'z'; ++c) capital[c] = c - 'a' + 'A';
  // ü é ä å ç æ ö ñ; â à ê ë è ï î ì ô ò û ù ÿ á í ó ú ß have none.
  for (auto [small, big] : {std::pair{0x81, 0x9A},
                            {0x82, 0x90},
                            {0x84, 0x8E},
                            {0x86, 0x8F},
                            {0x87, 0x80},
                            {0x91, 0x92},
                            {0x94, 0x99},
                            {0xA4, 0xA5}})
    capital[small] = big;
  for (int b = 0; b < 256; ++b) {
    const std::string in(1, static_cast<char>(b));
    const auto it = capital.find(b);
    const int expected = it == capital.end() ? b : it->second;
    EXPECT_EQ(static_cast<unsigned char>(UpperCaseName(in)[0]), expected) << "byte " << b;
  }
}

TEST(UpperCaseName, NamesAsThePrintoutsShowThemAndKeysAsTyped) {
  EXPECT_EQ(UpperCaseName("Bj\x94rn \x8Fstr\x94m"), "BJ\x99RN \x8FSTR\x99M");
  EXPECT_EQ(UpperCaseName("Jos\x82 \xA5\xA3\xA4"
                          "ez"),
            "JOS\x90 \xA5\xA3\xA5"
            "EZ");
  EXPECT_EQ(UpperCase("bj\x94rn"), "BJ\x94RN");
}

}  // namespace
}  // namespace fairlog
