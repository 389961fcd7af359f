// What a real terminal is shown: after it shrinks and grows, in locales other
// than UTF-8, and without colours.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "support/league_files.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// The rows without the header band, whose clock runs on.
std::vector<std::string> WithoutClock(std::vector<std::string> rows) {
  // The clock's band is the second row, index 1. The list must hold at least two rows, or the
  // erase is undefined; it is a copy, so the caller's rows stay whole.
  rows.erase(rows.begin() + 1);
  return rows;
}

TEST(ResizeEndToEnd, TooSmallANoticeAndNoKeysThenTheSameScreenBack) {
  TmuxSession t;
  WriteLeague(t.PathOf("LeagData.Ran"), NumberedLeague(3));
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 3 records in the file"));
  const auto before = WithoutClock(t.Screen());
  t.Resize(60, 20);
  ASSERT_TRUE(t.WaitFor("Fairlog needs 80x25; the terminal is now 60x20")) << t.ScreenText();
  // Typed blind, 8 would end the program and 2 open a screen.
  t.Keys({"2"});
  // The bell shows that the key was taken and refused. Waiting for it before the next key, and
  // again before Alive(), keeps the check from running ahead of the program.
  ASSERT_TRUE(t.WaitForBells(1));
  t.Keys({"8"});
  ASSERT_TRUE(t.WaitForBells(2));
  EXPECT_TRUE(t.Alive());
  // The notice fits whatever is left.
  t.Resize(30, 8);
  ASSERT_TRUE(t.WaitFor("now 30x8")) << t.ScreenText();
  // size() counts bytes, so this also holds the notice to plain ASCII: a frame character takes
  // three bytes in UTF-8, and a row of 30 would count as 90.
  for (const auto& row : t.Screen()) EXPECT_LE(row.size(), 30u) << row;
  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitFor("8 - <X>it Program.")) << t.ScreenText();
  EXPECT_EQ(WithoutClock(t.Screen()), before);
  EXPECT_EQ(t.ScreenText().find("Fairlog needs"), std::string::npos);
  // The same key that only rang the bell under the notice now ends the program.
  t.Keys({"8"});
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(t.ExitStatus(), 0);
}

TEST(ResizeEndToEnd, AFieldComesBackWithItsCursor) {
  TmuxSession t;
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit"));
  t.Keys({"2"});
  ASSERT_TRUE(t.WaitFor("KeyName:"));
  t.Type("AB");
  ASSERT_TRUE(t.WaitFor("KeyName: AB"));
  const auto screen = t.Screen();
  t.Resize(79, 25);
  ASSERT_TRUE(t.WaitFor("now 79x25")) << t.ScreenText();
  // Typed while the notice stands, Z must be dropped, not kept for the field. A kept one would
  // show "KeyName: ABZ", which the wait for "KeyName: AB" below would still accept; the comparison
  // of whole screens catches it.
  t.Type("Z");
  ASSERT_TRUE(t.WaitForBells(1));
  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitFor("KeyName: AB")) << t.ScreenText();
  EXPECT_EQ(t.Screen(), screen);
  EXPECT_EQ(t.Cursor(), std::make_pair(7, 27));
  EXPECT_TRUE(t.CursorVisible());
}

TEST(LocaleEndToEnd, AsciiOnAVt100TheAlternateSetDrawsSingleLines) {
  TmuxSession t;
  // Names are stored in code page 437, where byte 82 hex is é.
  WriteLeague(t.PathOf("LeagData.Ran"), {MakeGolfer("CAFE", "Caf\x82")});
  t.Start("Scorbox1", {"LANG=C", "LC_ALL=C", "TERM=vt100"});
  ASSERT_TRUE(t.WaitFor("Welcome to Fairlog")) << t.ScreenText();
  const auto welcome = t.StyledScreen();
  // The solid ring has no glyph in vt100's alternate set; the shaded one has.
  EXPECT_NE(welcome[7].find("#######"), std::string::npos) << welcome[7];
  // Byte 0e shifts to the alternate set, in which "a" is the shaded block. The literal is split
  // because "a" is also a hex digit and would be read as part of the escape.
  EXPECT_NE(welcome[8].find("\x0e"
                            "aaaa"),
            std::string::npos)
      << welcome[8];
  ASSERT_TRUE(t.WaitFor("There are currently 1 records in the file")) << t.ScreenText();
  const auto menu = t.StyledScreen();
  // In the alternate set "l" is the upper left corner, "q" a horizontal line and "t" a tee at the
  // left edge.
  EXPECT_EQ(menu[0].find("\x0e"
                         "lqqqq"),
            0u)
      << menu[0];  // the double frame drawn single
  EXPECT_NE(menu[2].find("tqqqq"), std::string::npos) << menu[2];
  t.Keys({"4"});
  ASSERT_TRUE(t.WaitFor("Key Name:"));
  t.Type("cafe");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Last Name: CAF.")) << t.ScreenText();  // ASCII has no e acute
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit"));
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit());
  // The unsigned type matters: where char is signed, a byte such as c9 hex would be negative and
  // pass as below 80 hex.
  for (unsigned char c : t.Output()) ASSERT_LT(c, 0x80) << "a byte beyond ASCII was sent";
}

TEST(LocaleEndToEnd, Latin1GetsItsOwnLettersAndTheAlternateSetForLines) {
  // This only asks whether the locale is installed. A failed call leaves the test's own locale as
  // it was; after a successful one the next line sets it back for the tests that follow.
  if (std::setlocale(LC_CTYPE, "en_US.ISO-8859-1") == nullptr) GTEST_SKIP() << "no en_US.ISO-8859-1 locale";
  std::setlocale(LC_CTYPE, "C");
  TmuxSession t;
  WriteLeague(t.PathOf("LeagData.Ran"), {MakeGolfer("CAFE", "Caf\x82")});
  t.Start("Scorbox1", {"LANG=en_US.ISO-8859-1", "LC_ALL=en_US.ISO-8859-1"});
  ASSERT_TRUE(t.WaitFor("records in the file")) << t.ScreenText();
  t.Keys({"4"});
  ASSERT_TRUE(t.WaitFor("Key Name:"));
  t.Type("cafe");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Record #:")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit"));
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit());
  const std::string out = t.Output();
  EXPECT_NE(out.find("CAF\xc9"), std::string::npos);             // the name's É in Latin-1
  EXPECT_EQ(out.find("\xe2\x95"), std::string::npos);            // no UTF-8 box drawing
  EXPECT_NE(out.find("lqqqqqqqqqqqqqqqqw"), std::string::npos);  // but the alternate set's
  EXPECT_NE(out.find('\x0e'), std::string::npos);
}

TEST(ColourEndToEnd, NoColorSendsNoColoursAndKeepsTheReverseField) {
  for (const bool noColour : {true, false}) {
    TmuxSession t;
    // An empty NO_COLOR counts as not set, so that run must send colours.
    t.Start("Scorbox1", {noColour ? "NO_COLOR=1" : "NO_COLOR="});
    ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit"));
    t.Keys({"2"});
    ASSERT_TRUE(t.WaitFor("KeyName:"));
    const std::string out = t.Output();
    const bool coloured = out.find("\x1b[37m") != std::string::npos || out.find("\x1b[40m") != std::string::npos ||
                          out.find("\x1b[39;49m") != std::string::npos;
    EXPECT_EQ(coloured, !noColour) << (noColour ? "NO_COLOR=1" : "NO_COLOR=");
    const std::string field = t.StyledScreen()[6];
    if (noColour)
      EXPECT_NE(field.find("\x1b[7m"), std::string::npos) << field;  // reverse video
    else
      EXPECT_NE(field.find("\x1b[30m\x1b[47m"), std::string::npos) << field;  // black on white
  }
}

}  // namespace
}  // namespace fairlog::test
