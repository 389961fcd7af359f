// The field editor on the in-memory console: key scripts and what they leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/edit_field.h"
#include "support/memory_terminal.h"
#include "support/screen_text.h"
#include "terminal/console.h"

namespace fairlog {
namespace {

// Runs EditField over scripted keys on a MemoryTerminal and checks what it returns and what it
// draws. The first half is a table: one parameterized body plays a Script's keys on a fresh
// terminal and console, then compares text, exit code and bell count. The second half uses a
// fixture whose terminal, console and insert flag last through a test, so that two edits can
// follow each other, and looks at the screen through snapshots queued among the keys. In both, the
// script is queued first, because EditField returns only after a key has ended the edit. The
// fields are drawn at kRow, kCol.
constexpr int kRow = 9, kCol = 25;

struct Script {
  const char* name;
  std::string start;
  // The most characters the field takes: with "ABC" and 3, a D typed at the end rings and changes
  // nothing.
  int max;
  // Insert mode on entry; false is overtype. It matters even when the first key replaces the text,
  // as later keys follow it.
  bool insert;
  std::vector<ScriptKey> keys;
  std::string text;
  // 0 for Enter and for Esc alike, so only the text tells them apart; the moving keys give 72 for
  // Up, 73 for PgUp, 80 for Down and 81 for PgDn.
  int exitCode;
  // Two refused keys ring twice, but a paste rings once however many of its characters are
  // refused.
  int bells;
};

// A case shows in the test's name by its own name, not by its bytes.
void PrintTo(const Script& c, std::ostream* os) { *os << c.name; }

// An extended key that the editor has no action for: it rings and the edit goes on.
constexpr Key F1 = Key::Scan(59);

class EditFieldTable : public ::testing::TestWithParam<Script> {};

TEST_P(EditFieldTable, LeavesTextExitCodeAndBells) {
  const Script& s = GetParam();
  MemoryTerminal term;
  Console con(term);
  for (const auto& k : s.keys) term.Press(k);
  // A copy, because EditField writes the flag back when Ins is pressed and the parameter is const.
  bool insert = s.insert;
  const EditedField got = EditField(con, insert, kRow, kCol, s.start, s.max);
  EXPECT_EQ(got.text, s.text);
  EXPECT_EQ(got.exitCode, s.exitCode);
  EXPECT_EQ(term.bells, s.bells);
  // Fails when a key ended the edit too early and left later keys unread, which the text alone
  // might not show.
  EXPECT_TRUE(term.ScriptDone());
}

using namespace keys;

// Two cases traced: in OvertypeNeverLengthens the cursor goes to offset 2 of "ABCDE", X, Y and Z
// replace C, D and E, and W rings at the end of the full field. In InsertInTheMiddle X makes
// "ABXCD", which fills the 5 places, so Y rings. The names become part of the test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditFieldTable,
    ::testing::Values(
        // The first key: typing replaces, editing keys act from the start, Home/End from the true offsets.
        Script{"TypingReplaces", "SMITH", 15, false, {"J", "O", Enter}, "JO", 0, 0},
        Script{"TypingReplacesInInsertMode", "SMITH", 15, true, {"J", Enter}, "J", 0, 0},
        Script{"EnterFirstKeeps", "SMITH", 15, false, {Enter}, "SMITH", 0, 0},
        Script{"RightFirstThenOvertype", "SMITH", 15, false, {Right, "X", Enter}, "SXITH", 0, 0},
        Script{"RightFirstThenInsert", "SMITH", 15, true, {Right, "X", Enter}, "SXMITH", 0, 0},
        Script{"LeftFirstRingsAtStart", "SMITH", 15, false, {Left, "X", Enter}, "XMITH", 0, 1},
        Script{"DelFirstRemovesFirst", "SMITH", 15, false, {Del, Enter}, "MITH", 0, 0},
        Script{"BackspaceFirstDoesNothing", "SMITH", 15, false, {Backspace, Enter}, "SMITH", 0, 0},
        Script{"TabFirstRingsAndMovesToStart", "SMITH", 15, false, {"\t", "X", Enter}, "XMITH", 0, 1},
        Script{"InsFirstMovesToStart", "SMITH", 15, false, {Ins, "X", Enter}, "XSMITH", 0, 0},
        Script{"EndFirstThenTypeAppends", "SMITH", 15, false, {End, "S", Enter}, "SMITHS", 0, 0},
        Script{"HomeFirstThenTypeOvertypes", "SMITH", 15, false, {Home, "X", Enter}, "XMITH", 0, 0},
        // The ends of the text and of a full field.
        Script{"BackspaceAtEnd", "SMITH", 15, false, {End, Backspace, Backspace, Enter}, "SMI", 0, 0},
        Script{"DelAtEndRings", "SMITH", 15, false, {End, Del, Enter}, "SMITH", 0, 1},
        Script{"RightAtEndRings", "AB", 15, false, {End, Right, Enter}, "AB", 0, 1},
        Script{"OvertypeAtEndOfFullFieldRings", "ABC", 3, false, {End, "D", Enter}, "ABC", 0, 1},
        Script{"InsertIntoFullFieldRings", "ABC", 3, true, {Home, "D", Enter}, "ABC", 0, 1},
        Script{"OvertypeNeverLengthens", "ABCDE", 5, false, {Right, Right, "X", "Y", "Z", "W", Enter}, "ABXYZ", 0, 1},
        Script{"InsertInTheMiddle", "ABCD", 5, true, {Right, Right, "X", "Y", Enter}, "ABXCD", 0, 1},
        Script{"DelInTheMiddle", "ABCD", 15, false, {Right, Del, Del, Enter}, "AD", 0, 0},
        Script{"TypedTrailingBlanksKept", "", 15, false, {"A", " ", " ", Enter}, "A  ", 0, 0},
        // Refused keys.
        Script{"QuoteRefusedAsFirstKey", "AB", 15, false, {"\"", Enter}, "AB", 0, 1},
        Script{"QuoteRefusedLater", "AB", 15, false, {End, "\"", Enter}, "AB", 0, 1},
        Script{"ControlCodeRefused", "AB", 15, false, {"\x01", "\x1f", Enter}, "AB", 0, 2},
        Script{"UnknownExtendedKeyRefused", "AB", 15, false, {F1, Enter}, "AB", 0, 1},
        // F1, Ctrl-Left and every other key the suite has no scan code for.
        Script{"OtherExtendedKeyRefused", "AB", 15, false, {Key::Other(), Enter}, "AB", 0, 1},
        Script{"OtherKeyIsNotLeft", "AB", 15, false, {End, Key::Other(), "X", Enter}, "ABX", 0, 1},
        Script{"CtrlZRefusedWhereItCannotSuspend", "AB", 15, false, {"\x1a", Enter}, "AB", 0, 1},
        // A paste types its first line as if typed; it never leaves the field.
        Script{"PasteReplacesAsFirstKey", "SMITH", 15, false, {Pasting{"JONES"}, Enter}, "JONES", 0, 0},
        Script{"PasteInsertsAtTheCursor", "AD", 15, true, {Right, Pasting{"BC"}, Enter}, "ABCD", 0, 0},
        Script{"PasteLineEndDoesNotEnter", "", 15, false, {Pasting{"SMITH\r"}, "S", Enter}, "SMITHS", 0, 0},
        Script{"PasteCrLfIsOneLineEnd", "", 15, false, {Pasting{"SMITH\r\n"}, Enter}, "SMITH", 0, 0},
        Script{"PasteAfterLineEndDroppedWithOneBell", "", 15, false, {Pasting{"3\rSMI\r8\r"}, Enter}, "3", 0, 1},
        Script{"PasteBeyondTheFieldOneBell", "", 5, false, {Pasting{"ABCDEFGH"}, Enter}, "ABCDE", 0, 1},
        Script{"PastedControlsAndQuotesRefused", "", 15, false, {Pasting{"A\x1b\tB\"C\x7f"}, Enter}, "ABC", 0, 1},
        Script{"PastedUnknownCharacterRefused", "", 15, false, {Pasting{std::string("A") + '\0'}, Enter}, "A", 0, 1},
        Script{"PasteThenEscRestores", "AB", 15, false, {Pasting{"XY"}, Esc}, "AB", 0, 0},
        Script{"CodePageLettersTaken", "", 15, false, {"\x81", "\xE1", Enter}, "\x81\xE1", 0, 0},
        // The control codes stand for the keys they replace.
        Script{"CtrlDIsRight", "ABC", 15, false, {"\x04", "\x04", "X", Enter}, "ABX", 0, 0},
        Script{"CtrlSIsLeft", "ABC", 15, false, {End, "\x13", "X", Enter}, "ABX", 0, 0},
        Script{"CtrlGIsDel", "ABC", 15, false, {"\x07", Enter}, "BC", 0, 0},
        Script{"RuboutIsBackspace", "ABC", 15, false, {End, "\x7f", Enter}, "AB", 0, 0},
        Script{"CtrlVIsIns", "ABC", 15, false, {"\x16", "X", Enter}, "XABC", 0, 0},
        // Esc restores the text; the moving keys keep the edits.
        Script{"EscRestores", "SMITH", 15, false, {"J", "O", Esc}, "SMITH", 0, 0},
        Script{"EscRestoresAfterDeletes", "SMITH", 15, false, {Del, Del, Esc}, "SMITH", 0, 0},
        Script{"PgDnKeepsEdits", "AB", 15, false, {"X", PgDn}, "X", 81, 0},
        Script{"PgUpEnds", "AB", 15, false, {PgUp}, "AB", 73, 0}, Script{"UpEnds", "AB", 15, false, {Up}, "AB", 72, 0},
        Script{"DownEnds", "AB", 15, false, {Down}, "AB", 80, 0}),
    [](const ::testing::TestParamInfo<Script>& param) { return std::string(param.param.name); });

class EditFieldScreen : public ::testing::Test {
 protected:
  // Must stay above con, which is built from it: members are initialized in the order of
  // declaration.
  MemoryTerminal term;
  Console con{term};
  // EditField changes this in place, so a second call in the same test starts with the mode the
  // first one left; a new test starts in overtype again.
  bool insert = false;
};

TEST_F(EditFieldScreen, FieldIsReverseWhileEditedAndNormalAfter) {
  // A Snap is taken when the script reaches it: the first before any key, the second after J and O
  // but before Enter.
  term.Snap().Type("JO").Snap().Press(keys::Enter);
  EditField(con, insert, kRow, kCol, "SMITH", 8);
  // ASSERT, not EXPECT, since the lines below index both snapshots.
  ASSERT_EQ(term.snaps.size(), 2u);
  const ScreenBuffer& before = term.snaps[0];
  EXPECT_EQ(test::At(before, kRow, kCol, 8), "SMITH   ");
  for (int c = kCol; c < kCol + 8; ++c) EXPECT_TRUE(before.At(kRow, c).reverse) << c;
  // The first cell past the field: the reverse bar is exactly 8 wide, columns 25 to 32.
  EXPECT_FALSE(before.At(kRow, kCol + 8).reverse);
  EXPECT_EQ(before.cursorCol, kCol);  // the cursor stands at the start until the first key
  EXPECT_TRUE(before.cursorVisible);
  const ScreenBuffer& typed = term.snaps[1];
  EXPECT_EQ(test::At(typed, kRow, kCol, 8), "JO      ");
  EXPECT_EQ(typed.cursorCol, kCol + 2);
  const ScreenBuffer& after = con.Screen();
  EXPECT_EQ(test::At(after, kRow, kCol, 8), "JO      ");
  for (int c = kCol; c < kCol + 8; ++c) EXPECT_FALSE(after.At(kRow, c).reverse) << c;
  EXPECT_FALSE(after.cursorVisible);
  // Back from column 27, where typing had left it, to the start of the field.
  EXPECT_EQ(after.cursorCol, kCol);
}

TEST_F(EditFieldScreen, CursorShapeFollowsInsertModeWhichOutlivesTheField) {
  term.Snap().Press(keys::Ins).Snap().Press(keys::Enter);
  EditField(con, insert, kRow, kCol, "AB", 8);
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_EQ(term.snaps[0].cursorStart, 0);  // overtype: a full block
  // Insert mode shows a low bar, from 11 to 13, in place of the block that starts at 0.
  EXPECT_EQ(term.snaps[1].cursorStart, 11);
  EXPECT_EQ(term.snaps[1].cursorEnd, 13);
  EXPECT_TRUE(insert);

  // Without this, snaps[0] below would still be the overtype picture of the first edit.
  term.snaps.clear();
  term.Snap().Press(keys::Right).Type("X").Press(keys::Enter);
  // Right steps past A and X goes in before B; in overtype the result would be "AX".
  EXPECT_EQ(EditField(con, insert, kRow, kCol, "AB", 8).text, "AXB");
  // Taken before the first key, so the shape comes from the flag passed in, not from an Ins in
  // this edit.
  EXPECT_EQ(term.snaps[0].cursorStart, 11);
}

}  // namespace
}  // namespace fairlog
