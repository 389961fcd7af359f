// Terminal bytes to the suite's keys.
#include <gtest/gtest.h>

#include "platform/key_parser.h"

namespace fairlog {
namespace {

// A key written out for the tables: the character, or 0 and the scan code.
std::string Ext(char scanCode) { return std::string(1, '\0') + scanCode; }
std::string Text(const Key& key) {
  return key.IsScan() ? Ext(static_cast<char>(key.Code())) : std::string(1, static_cast<char>(key.Code()));
}

std::vector<std::string> Parse(const std::string& bytes, bool timeoutAtEnd = true) {
  KeyParser p;
  for (unsigned char b : bytes) p.Feed(b);
  if (timeoutAtEnd) p.Timeout();
  std::vector<std::string> keys;
  while (p.HasEvent()) {
    KeyEvent e = p.Next();
    keys.push_back(e.kind == KeyEvent::Kind::Refused ? "<refused>" : Text(e.key));
  }
  return keys;
}

TEST(KeyParser, SequencesBecomeScanCodes) {
  struct Case { const char* bytes; std::string key; };
  const Case cases[] = {
      {"\x1b[A", Ext(72)},  {"\x1b[B", Ext(80)},  {"\x1b[C", Ext(77)},  {"\x1b[D", Ext(75)},
      {"\x1bOA", Ext(72)},  {"\x1b[H", Ext(71)},  {"\x1b[F", Ext(79)},  {"\x1bOH", Ext(71)},
      {"\x1b[1~", Ext(71)}, {"\x1b[4~", Ext(79)}, {"\x1b[2~", Ext(82)}, {"\x1b[3~", Ext(83)},
      {"\x1b[5~", Ext(73)}, {"\x1b[6~", Ext(81)}, {"\x1b[1;5A", Ext(72)}, {"\x1b[7~", Ext(71)},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.bytes), std::vector<std::string>{c.key}) << c.bytes + 1;
}

TEST(KeyParser, PlainBytes) {
  EXPECT_EQ(Parse("a\r"), (std::vector<std::string>{"a", "\r"}));
  EXPECT_EQ(Parse("\x7f"), std::vector<std::string>{"\b"});  // Backspace arrives as 8
  EXPECT_EQ(Parse("\n"), std::vector<std::string>{"\r"});
  EXPECT_EQ(Parse("\x13\x04\x16\x07"), (std::vector<std::string>{"\x13", "\x04", "\x16", "\x07"}));
}

TEST(KeyParser, LoneEscIsToldFromASequenceByTheWait) {
  KeyParser p;
  p.Feed(27);
  EXPECT_FALSE(p.HasEvent());
  EXPECT_TRUE(p.Pending());
  p.Timeout();
  ASSERT_TRUE(p.HasEvent());
  EXPECT_EQ(Text(p.Next().key), "\x1b");
  EXPECT_EQ(Parse("\x1bx"), (std::vector<std::string>{"\x1b", "x"}));
  EXPECT_EQ(Parse("\x1b\x1b[A"), (std::vector<std::string>{"\x1b", Ext(72)}));
}

TEST(KeyParser, UnknownSequencesAreDroppedWhole) {
  EXPECT_EQ(Parse("\x1b[99~z"), std::vector<std::string>{"z"});
  EXPECT_EQ(Parse("\x1b[Z"), std::vector<std::string>{});
}

TEST(KeyParser, Utf8CharactersMapBackToCp437OrAreRefused) {
  EXPECT_EQ(Parse("\xc3\xa9"), std::vector<std::string>{"\x82"});       // é
  EXPECT_EQ(Parse("\xe2\x95\x94"), std::vector<std::string>{"\xC9"});   // ╔
  EXPECT_EQ(Parse("\xe2\x82\xac"), std::vector<std::string>{"<refused>"});  // € has no code
  EXPECT_EQ(Parse("\xc3"), std::vector<std::string>{"<refused>"});      // cut short
}

}  // namespace
}  // namespace fairlog
