// Terminal bytes to the suite's keys.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "terminal/charset.h"
#include "terminal/key_parser.h"

namespace fairlog {
namespace {

// A key written out for the tables: the character, or 0 and the scan code;
// an extended key without a scan code, a refused byte and a paste by name.
std::string Ext(char scanCode) { return std::string(1, '\0') + scanCode; }
const std::string kOther = "<other>", kRefused = "<refused>";
std::string Pasted(const std::string& text) { return "<paste:" + text + ">"; }

std::string Text(const KeyEvent& e) {
  if (e.kind == KeyEvent::Kind::Refused) return kRefused;
  if (e.kind == KeyEvent::Kind::Paste) return Pasted(e.text);
  if (e.key == Key::Other()) return kOther;
  return e.key.IsScan() ? Ext(static_cast<char>(e.key.Code())) : std::string(1, static_cast<char>(e.key.Code()));
}

std::vector<std::string> Parse(const std::string& bytes, bool timeoutAtEnd = true, std::vector<KeySequence> own = {}) {
  KeyParser p(std::move(own));
  for (unsigned char b : bytes) p.Feed(b);
  if (timeoutAtEnd) p.Timeout();
  std::vector<std::string> keys;
  while (p.HasEvent()) keys.push_back(Text(p.Next()));
  return keys;
}

// The input of these tables is decoded as in a UTF-8 terminal.
class KeyParserUtf8 : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr); }
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }
};

struct Case {
  const char* bytes;
  std::vector<std::string> keys;
};

void ExpectAll(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    std::string shown;
    for (unsigned char b : std::string(c.bytes))
      shown += b == 27 ? std::string("\\e") : std::string(1, static_cast<char>(b));
    EXPECT_EQ(Parse(c.bytes), c.keys) << shown;
  }
}

TEST_F(KeyParserUtf8, SequencesByTheirGrammar) {
  ExpectAll({
      // The keys the suite names.
      {"\x1b[A", {Ext(72)}},
      {"\x1b[B", {Ext(80)}},
      {"\x1b[C", {Ext(77)}},
      {"\x1b[D", {Ext(75)}},
      {"\x1bOA", {Ext(72)}},
      {"\x1b[H", {Ext(71)}},
      {"\x1b[F", {Ext(79)}},
      {"\x1bOH", {Ext(71)}},
      {"\x1b[1~", {Ext(71)}},
      {"\x1b[4~", {Ext(79)}},
      {"\x1b[2~", {Ext(82)}},
      {"\x1b[3~", {Ext(83)}},
      {"\x1b[5~", {Ext(73)}},
      {"\x1b[6~", {Ext(81)}},
      {"\x1b[7~", {Ext(71)}},
      {"\x1b[8~", {Ext(79)}},
      {"\x1b[1D", {Ext(75)}},
      // Function keys in their xterm, rxvt and Linux console forms.
      {"\x1bOP", {kOther}},
      {"\x1bOS", {kOther}},
      {"\x1b[11~", {kOther}},
      {"\x1b[15~", {kOther}},
      {"\x1b[24~", {kOther}},
      {"\x1b[[A", {kOther}},
      {"\x1b[[E", {kOther}},
      {"\x1b[1;2P", {kOther}},
      // Ctrl, Alt and Shift with the arrows and the editing keys: not the keys without them.
      {"\x1b[1;5D", {kOther}},
      {"\x1b[1;5A", {kOther}},
      {"\x1b[1;3C", {kOther}},
      {"\x1b[1;2B", {kOther}},
      {"\x1b[3;5~", {kOther}},
      {"\x1b[5;2~", {kOther}},
      {"\x1bO5D", {kOther}},
      {"\x1b[Z", {kOther}},
      // Private, intermediate and overlong sequences are one key each, whatever their length.
      {"\x1b[?1;2c", {kOther}},
      {"\x1b[2 q", {kOther}},
      {"\x1b[99~z", {kOther, "z"}},
      {"\x1b[1;1;1;1;1;1;1;1;1;1;1~", {kOther}},
      {"\x1b[;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1~x", {kOther, "x"}},
      // A byte that has no place in a sequence breaks it off and counts itself.
      {"\x1b[12\rA", {kOther, "\r", "A"}},
      {"\x1b[1\x1b[A", {kOther, Ext(72)}},
      // Esc and any byte but [ and O, however soon it comes: Esc, then that byte.
      {"\x1bx", {"\x1b", "x"}},
      {"\x1b"
       "5",
       {"\x1b", "5"}},
      {"\x1b(B", {"\x1b", "(", "B"}},
      {"\x1bP", {"\x1b", "P"}},
      {"\x1bX", {"\x1b", "X"}},
      {"\x1b]1\x07", {"\x1b", "]", "1", "\x07"}},
      {"\x1b_", {"\x1b", "_"}},
      {"\x1b^", {"\x1b", "^"}},
      {"\x1b\x1bOB", {"\x1b", Ext(80)}},
      // A sequence that the wait cuts short was typed: Esc, then its bytes,
      // each a key of its own (Esc typed just before O or [).
      {"\x1b[", {"\x1b", "["}},
      {"\x1bO", {"\x1b", "O"}},
      {"\x1b[12;", {"\x1b", "[", "1", "2", ";"}},
      {"\x1b[[", {"\x1b", "[", "["}},
      {"\x1bO5", {"\x1b", "O", "5"}},
      {"\x1b[1 ", {"\x1b", "[", "1", " "}},
      // Longer than anyone types before the wait: one key still.
      {"\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1", {kOther}},
  });
}

TEST(KeyParser, PlainBytes) {
  EXPECT_EQ(Parse("a\r"), (std::vector<std::string>{"a", "\r"}));
  EXPECT_EQ(Parse("\x7f"), std::vector<std::string>{"\b"});  // Backspace arrives as 8
  EXPECT_EQ(Parse("\n"), std::vector<std::string>{"\r"});
  EXPECT_EQ(Parse("\x13\x04\x16\x07"), (std::vector<std::string>{"\x13", "\x04", "\x16", "\x07"}));
  EXPECT_EQ(Parse("\x1a\x03"), (std::vector<std::string>{"\x1a", "\x03"}));  // Ctrl-Z and Ctrl-C are the terminal's
  EXPECT_EQ(Parse("\x1c"), std::vector<std::string>{kRefused});              // Ctrl-\ quits nothing
}

TEST(KeyParser, LoneEscIsToldFromASequenceByTheWait) {
  KeyParser p;
  p.Feed(27);
  EXPECT_FALSE(p.HasEvent());
  EXPECT_TRUE(p.Pending());
  p.Timeout();
  ASSERT_TRUE(p.HasEvent());
  EXPECT_EQ(Text(p.Next()), "\x1b");
  EXPECT_EQ(Parse("\x1b\x1b[A"), (std::vector<std::string>{"\x1b", Ext(72)}));
  EXPECT_EQ(Parse("\x1b\r"), (std::vector<std::string>{"\x1b", "\r"}));  // Esc, then a control key: both count
}

TEST(KeyParser, AnUnfinishedSequenceWaitsForItsFinalByte) {
  KeyParser p;
  for (unsigned char b : std::string("\x1b[1;5")) p.Feed(b);
  EXPECT_FALSE(p.HasEvent());
  EXPECT_TRUE(p.Pending());
  p.Feed('D');
  ASSERT_TRUE(p.HasEvent());
  EXPECT_EQ(Text(p.Next()), kOther);
  EXPECT_FALSE(p.Pending());
}

TEST(KeyParser, LoneEscWaitsShortlyASequenceBegunWaitsLongerForEachByte) {
  for (bool own : {false, true}) {
    KeyParser p(own ? std::vector<KeySequence>{{"\x1b[G", keys::PgDn}, {"\x1bOA", keys::Up}}
                    : std::vector<KeySequence>{});
    p.Feed(27);
    EXPECT_EQ(p.WaitMs(), KeyParser::kLoneEscWaitMs) << own;
    p.Feed('[');
    EXPECT_EQ(p.WaitMs(), KeyParser::kSequenceWaitMs) << own;
    p.Feed('1');
    EXPECT_EQ(p.WaitMs(), KeyParser::kSequenceWaitMs) << own;
    p.Feed('B');
    EXPECT_FALSE(p.Pending()) << own;
    p.Feed(27);
    p.Feed('O');
    EXPECT_EQ(p.WaitMs(), KeyParser::kSequenceWaitMs) << own;
  }
  EXPECT_EQ(KeyParser::kLoneEscWaitMs, 100);
  EXPECT_EQ(KeyParser::kSequenceWaitMs, 300);
  // ESCDELAY sets the lone Esc's wait; a sequence begun waits as before.
  KeyParser slow({}, 1000);
  slow.Feed(27);
  EXPECT_EQ(slow.WaitMs(), 1000);
  slow.Feed('[');
  EXPECT_EQ(slow.WaitMs(), KeyParser::kSequenceWaitMs);
}

TEST(KeyParser, EscdelayIsReadAsNcursesProgramsReadIt) {
  const struct {
    const char* value;
    int wait;
  } cases[] = {
      {nullptr, 100},
      {"25", 25},
      {"0", 0},
      {"1000", 1000},
      {"0x20", 32},
      {"010", 8},
      {" 40", 40},
      {"", 100},
      {"-5", 100},
      {"25ms", 100},
      {"fast", 100},
      {"2.5", 100},
      {"+30", 30},
      {"40 ", 100},
      {"2147483647", 2147483647},
      {"2147483648", 100},
      {"99999999999999999999", 100},
  };
  for (const auto& c : cases) EXPECT_EQ(LoneEscWaitMs(c.value), c.wait) << (c.value ? c.value : "(unset)");
}

// Strings of real terminfo entries: scoansi's PgUp, PgDn and Ins, vt52's
// arrows, adm3a's control keys, hazeltine's lead-in, a Home that begins
// the arrows of the same terminal.
TEST(KeyParser, TheTerminalsOwnKeysComeBeforeTheUsualOnes) {
  const std::vector<KeySequence> own = {
      {"\x1b[I", keys::PgUp},
      {"\x1b[G", keys::PgDn},
      {"\x1b[L", keys::Ins},
      {"\x1b"
       "A",
       keys::Up},
      {"\x0b", keys::Up},
      {"\x08", keys::Left},
      {"~\x0c", keys::Down},
      {"\x1e", keys::Home},
      {"\x1ePA", keys::Up},
      {"\x1b[2~", keys::Ins},
      {"\x08", keys::Backspace},
      {"\x7f", keys::Del},
      {"\x1bOP", Key::Other()},
      {"\x1bOA", keys::Up},
  };
  const struct {
    const char* bytes;
    std::vector<std::string> keys;
  } cases[] = {
      {"\x1b[G", {Ext(81)}},
      {"\x1b[I", {Ext(73)}},
      {"\x1b[L", {Ext(82)}},
      {"\x1b"
       "A",
       {Ext(72)}},
      {"\x0b", {Ext(72)}},
      {"\x08", {"\b"}},  // given to Left (and to Backspace): ^H erases whatever the entry says
      {"\x7f", {"\b"}},  // given to Del: DEL erases too
      {"~\x0c", {Ext(80)}},
      {"~a", {"~", "a"}},
      {"~", {"~"}},
      {"\x1e", {Ext(71)}},
      {"\x1ePA", {Ext(72)}},
      {"\x1eP", {Ext(71), "P"}},
      {"\x1bOP", {kOther}},
      {"\x1b"
       "B",
       {"\x1b", "B"}},  // not among the entry's keys: Esc, then B
      // The usual keys and the grammar still work beside them.
      {"\x1b[A", {Ext(72)}},
      {"\x1b[6~", {Ext(81)}},
      {"\x1b[1;5D", {kOther}},
      {"\x1b[2~", {Ext(82)}},
      {"\x1b[200~ab\x1b[201~", {Pasted("ab")}},
      {"\x1b\x1b[G", {"\x1b", Ext(81)}},
      {"\x1b", {"\x1b"}},
      // An own key cut short by the wait is Esc and its bytes as well.
      {"\x1b[", {"\x1b", "["}},
      {"\x1bO", {"\x1b", "O"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.bytes, true, own), c.keys) << ::testing::PrintToString(c.bytes);
}

TEST_F(KeyParserUtf8, Utf8CharactersMapBackToCp437OrAreRefused) {
  EXPECT_EQ(Parse("\xc3\xa9"), std::vector<std::string>{"\x82"});        // é
  EXPECT_EQ(Parse("\xe2\x95\x94"), std::vector<std::string>{"\xC9"});    // ╔
  EXPECT_EQ(Parse("\xe2\x82\xac"), std::vector<std::string>{kRefused});  // € has no code
  EXPECT_EQ(Parse("\xc3"), std::vector<std::string>{kRefused});          // cut short
  EXPECT_EQ(Parse("\xc3"
                  "a"),
            (std::vector<std::string>{kRefused, "a"}));                  // broken off, the byte counts
  EXPECT_EQ(Parse("\xe2\x98\xba"), std::vector<std::string>{kRefused});  // ☺: only a control byte has its code
}

TEST(KeyParserLocale, Latin1AndAsciiTerminals) {
  if (std::setlocale(LC_CTYPE, "en_US.ISO-8859-1") == nullptr) GTEST_SKIP() << "no en_US.ISO-8859-1 locale";
  EXPECT_EQ(Parse("\xe9"), std::vector<std::string>{"\x82"});                  // é in Latin-1 is CP437 é
  EXPECT_EQ(Parse("\xc4\xa9"), (std::vector<std::string>{"\x8e", kRefused}));  // Ä, then © has no code
  ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
  EXPECT_EQ(Parse("\xe9"
                  "a"),
            (std::vector<std::string>{kRefused, "a"}));  // ASCII has no é
}

TEST_F(KeyParserUtf8, PastesComeWholeUpToTheirEndMarker) {
  ExpectAll({
      {"\x1b[200~3\rSMI\r\x1b[201~", {Pasted("3\rSMI\r")}},
      {"x\x1b[200~\xc3\xa9\x1b[A\x1b[201~y", {"x", Pasted("\x82\x1b[A"), "y"}},   // its Esc bytes are text
      {"\x1b[200~\xe2\x82\xac!\x1b[201~", {Pasted(std::string(1, '\0') + "!")}},  // € has no code
      {"\x1b[200~\x1b[201~", {Pasted("")}},
      {"\x1b[201~a", {"a"}},  // an end marker with no paste is nothing
  });
  // The wait for a lone Esc does not end a paste.
  EXPECT_EQ(Parse("\x1b[200~abc"), std::vector<std::string>{});
}

TEST(KeyParser, APasteEndsWhenItRunsTooLongOrTooBig) {
  KeyParser p;
  for (unsigned char b : std::string("\x1b[200~abc")) p.Feed(b);
  EXPECT_TRUE(p.InPaste());
  p.EndPaste();
  ASSERT_TRUE(p.HasEvent());
  EXPECT_EQ(Text(p.Next()), Pasted("abc"));
  EXPECT_FALSE(p.InPaste());
  p.Feed('8');  // after it, keys are keys again
  EXPECT_EQ(Text(p.Next()), "8");

  // 4 KB are kept; the rest up to the end marker goes with the paste.
  const std::string big(KeyParser::kPasteLimit + 500, 'X');
  for (unsigned char b : "\x1b[200~" + big + "8\x1b[201~" + "z") p.Feed(b);
  ASSERT_TRUE(p.HasEvent());
  EXPECT_EQ(Text(p.Next()), Pasted(std::string(KeyParser::kPasteLimit, 'X')));
  EXPECT_EQ(Text(p.Next()), "z");
  EXPECT_FALSE(p.HasEvent());
}

}  // namespace
}  // namespace fairlog
