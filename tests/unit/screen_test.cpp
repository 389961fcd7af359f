// The screen routines on the in-memory console.
#include <gtest/gtest.h>

#include "screen/entry.h"
#include "screen/screen.h"
#include "support/golden_screen.h"
#include "support/memory_terminal.h"
#include "support/screen_text.h"
#include "support/test_doubles.h"
#include "system/clock.h"
#include "terminal/console.h"
#include "text/text.h"

namespace fairlog {
namespace {

using test::At;
using test::ExpectScreen;
using test::Row;

class ScreenTest : public ::testing::Test {
 protected:
  MemoryTerminal term;
  // The console works on term, so term has to be declared first.
  Console con{term};
  FakeClock clock;
};

TEST_F(ScreenTest, CenterTextPutsTheOddBlankOnTheRight) {
  struct Case {
    std::size_t length;
    int column;
  };
  // The start column is (80 - length) / 2 + 1 in whole numbers: 35 characters give 22 + 1 = 23,
  // and 79 give 0 + 1 = 1. That leaves the odd blank on the right.
  for (auto c : {Case{80, 1}, Case{79, 1}, Case{35, 23}, Case{27, 27}, Case{0, 41}}) {
    con.Clear();
    CenterText(con, 5, std::string(c.length, 'x'));
    // Empty text leaves nothing to find, but the cursor must still move to the start of the next
    // row.
    if (c.length > 0) {
      EXPECT_EQ(con.RowText(5).find('x'), static_cast<std::size_t>(c.column - 1)) << c.length;
    }
    EXPECT_EQ(con.CursorRow(), 6);
    EXPECT_EQ(con.CursorCol(), 1);
  }
}

TEST_F(ScreenTest, MainFrameHasItsHeaderBandAndEveryCellCanBeWritten) {
  DrawMainFrame(con);
  ExpectScreen(con, "main_frame");
  // Writing the last cell must not scroll the screen; if it did, the block would no longer stand
  // in row 25.
  con.Write(25, 80, "\xDB");
  EXPECT_EQ(At(con, 25, 80, 1), "█");
}

TEST_F(ScreenTest, BoxesAndTheNarrowestBox) {
  DrawSingleBox(con, 21, 10, 23, 71);
  ExpectScreen(con, "single_box");
  con.Clear();
  // Columns 10 and 11 leave room for the two sides and nothing between them.
  DrawDoubleBox(con, 5, 10, 7, 11);
  ExpectScreen(con, "narrowest_double_box");
}

TEST_F(ScreenTest, WelcomeBoxHasAShadedAndASolidRing) {
  DrawWelcomeBox(con, 10, 20, 14, 61);
  ExpectScreen(con, "welcome_box");
  // The rings lie outside the rectangle asked for, rows 10 to 14. Rows 8 and 16 are the top and
  // bottom of the outer one and must be equally long.
  EXPECT_EQ(Row(con, 8).size(), Row(con, 16).size());
}

TEST_F(ScreenTest, PressAnyKeyDrawsItsBoxWaitsAndClears) {
  // Snap is a step of the key script: it copies the screen when the script reaches it. Placed
  // before the q, it shows the box while the routine still waits.
  term.Snap().Type("q");
  PressAnyKey(con, "");
  ASSERT_EQ(term.snaps.size(), 1u);
  ExpectScreen(term.snaps[0], "press_any_key");
  EXPECT_EQ(term.tones, 1);
  EXPECT_TRUE(term.ScriptDone());
  for (int r = 21; r <= 23; ++r) EXPECT_EQ(Row(con, r), "");
}

TEST_F(ScreenTest, ALongMessageGrowsItsBoxUpwardsWithTheErrorWholeAndTheRowsAboveComeBack) {
  DrawMainFrame(con);
  con.Write(18, 5, "under the box");
  const std::string message =
      "No backup could be made, so nothing was changed: /home/secretary/leagues/tuesday/Backups/"
      ".making-2026-12-24_204455-Xa81Qz/LeagData.Ran: No space left on device";
  term.Snap().Type("q");
  PressAnyKey(con, message);
  ASSERT_EQ(term.snaps.size(), 1u);
  const ScreenBuffer& shown = term.snaps[0];
  std::string text;
  int top = 21;
  for (int r = 17; r <= 22; ++r) {
    const std::string row = Row(shown, r);
    // Looks for the upper corners of the box. An ordinary box has its top in row 21, so a smaller
    // number means it grew upwards.
    if (row.find("\u250c") != std::string::npos || row.find("\u2510") != std::string::npos) top = r;
  }
  EXPECT_LT(top, 21);
  EXPECT_GE(top, 17);
  for (int r = top + 1; r <= 22; ++r) {
    std::string row = Row(shown, r);
    // The side character takes three bytes in UTF-8, hence the 3. The inner text of the rows is
    // then joined with blanks.
    row = row.substr(row.find("\u2502") + 3);
    row = row.substr(0, row.rfind("\u2502"));
    text += (text.empty() ? "" : " ") + Trim(row);
  }
  EXPECT_NE(Row(shown, 22).find("No space left on device"), std::string::npos) << Row(shown, 22);
  EXPECT_NE(Row(shown, 23).find("Press any key to continue"), std::string::npos);
  // A break in the message shows up as a blank in the joined text, so only pieces that contain no
  // break are looked for.
  for (const char* part : {"No backup could be made,", "tuesday/", "LeagData.Ran:"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  // Afterwards the frame and the work area are whole again.
  EXPECT_EQ(Row(con, 18).substr(0, 3), "\u2551");
  EXPECT_NE(Row(con, 18).find("under the box"), std::string::npos);
  EXPECT_EQ(Row(con, 20).substr(0, 3), "\u255a");
  for (int r = 21; r <= 23; ++r) EXPECT_EQ(Row(con, r), "");
}

TEST_F(ScreenTest, AMessageIsBrokenAtBlanksAndSlashesAndNeverInsideTheSystemsError) {
  struct Case {
    const char* message;
    std::size_t width;
    std::vector<std::string> lines;
  };
  // A slash stays at the end of its line. "file x: No space" would just fit in 16, yet the break
  // comes after the colon so that the system's error stays in one piece. The slash in
  // "Input/output" is no place to break for the same reason. A word longer than the width is cut
  // hard.
  const Case cases[] = {
      {"short", 10, {"short"}},
      {"one two three", 8, {"one two", "three"}},
      {"/a/bb/ccc/dddd", 6, {"/a/bb/", "ccc/", "dddd"}},
      {"file x: No space left", 16, {"file x:", "No space left"}},
      {"the file: Input/output error", 18, {"the file:", "Input/output error"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapMessage(c.message, c.width), c.lines) << c.message;
}

TEST_F(ScreenTest, WaitMenuKeyWritesDateAndTimeAndUpperCasesLettersOnly) {
  term.Type("p");
  EXPECT_EQ(WaitMenuKey(con, clock), Key::Char('P'));
  EXPECT_EQ(At(con, 2, 6, 8), "07/04/93");
  EXPECT_EQ(At(con, 2, 68, 8), "14:05:09");
  term.Press(keys::PgUp);
  EXPECT_EQ(WaitMenuKey(con, clock), keys::PgUp);
  term.Press("\x82");  // é stays as it is
  EXPECT_EQ(WaitMenuKey(con, clock), Key::Char(0x82));
  EXPECT_FALSE(con.Screen().cursorVisible);
}

TEST_F(ScreenTest, WaitMenuKeyKeepsTheClockRunningWhileItWaits) {
  // Each Elapse lets one wait run out without a key, after which the clock is read and drawn
  // again.
  term.Elapse().Elapse().Type("1");
  int calls = 0;
  struct Ticking : Clock {
    int* calls;
    // The seconds are the number of earlier calls, so three readings give 0, 1 and 2 and the last
    // one leaves 09:00:02.
    DateTime Now() override { return DateTime{2026, 12, 22, 9, 0, (*calls)++, 500}; }
  } ticking;
  ticking.calls = &calls;
  EXPECT_EQ(WaitMenuKey(con, ticking), Key::Char('1'));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(At(con, 2, 68, 8), "09:00:02");
}

TEST_F(ScreenTest, PauseEndsOnAKeyAndConsumesIt) {
  // The a ends the pause and is used up; the b must still be there for the next reader.
  term.Type("ab");
  Pause(con, 1);
  EXPECT_EQ(*con.PollKey(), Key::Char('b'));
}

// The brace comes directly after z in the character set, so it catches a range that is one too
// long.
TEST_F(ScreenTest, UpperCaseTouchesOnlyAtoZ) { EXPECT_EQ(UpperCase("abz{\x82\x81Z1"), "ABZ{\x82\x81Z1"); }

TEST_F(ScreenTest, LineInputEchoesEditsAndScrollsPastColumnEighty) {
  term.Type("ab").Press(keys::Backspace).Type("c ").Press(keys::Enter);
  // The typed blank at the end belongs to the answer, though Row shows the line without it.
  EXPECT_EQ(ReadLine(con, 5, 3, "Name? "), "ac ");
  EXPECT_EQ(Row(con, 5), "  Name? ac");
  EXPECT_EQ(term.bells, 0);
  // Columns 76 to 80: the end of the line shows, the cursor after it in the last column.
  term.Type("0123456789").Snap().Press(keys::Enter);
  EXPECT_EQ(ReadLine(con, 6, 71, "12345"), "0123456789");
  EXPECT_EQ(term.bells, 0);
  ASSERT_EQ(term.snaps.size(), 1u);
  // The prompt takes columns 71 to 75 and leaves five cells. The cursor needs the last, so 6789
  // shows, directly after the prompt's own 12345.
  EXPECT_EQ(At(term.snaps[0], 6, 71, 10), "123456789 ");
  EXPECT_EQ(term.snaps[0].cursorCol, 80);
  EXPECT_TRUE(term.snaps[0].cursorVisible);
  // Rubbed out to what fits, the line shows from its start again.
  term.Type("abcdefg").Press(keys::Backspace).Press(keys::Backspace).Press(keys::Backspace).Press(keys::Enter);
  // Seven characters less three leave four, which fit beside the cursor.
  EXPECT_EQ(ReadLine(con, 7, 71, "12345"), "abcd");
  EXPECT_EQ(At(con, 7, 76, 5), "abcd ");
  // 255 characters are kept; each one beyond gets the bell.
  term.Type(std::string(300, 'y')).Press(keys::Enter);
  EXPECT_EQ(ReadLine(con, 8, 1, "? "), std::string(255, 'y'));
  // 300 typed less 255 kept.
  EXPECT_EQ(term.bells, 45);
}

// The keys of a shell's line, each table row typed into an empty line.
TEST_F(ScreenTest, ALineIsEditedAsInAShell) {
  using namespace keys;
  // The control bytes a terminal sends for Ctrl-U, Ctrl-W and the rubout key.
  const ScriptKey kCtrlU = "\x15", kCtrlW = "\x17", kRubout = "\x7f";
  const struct {
    const char* name;
    std::vector<ScriptKey> keys;
    std::string line;
    int bells;
  } cases[] = {
      {"LeftThenTypeInserts", {"a", "b", "c", Left, Left, "X"}, "aXbc", 0},
      {"HomeThenType", {"a", "b", "c", Home, "X"}, "Xabc", 0},
      {"EndAfterHome", {"a", "b", "c", Home, End, "X"}, "abcX", 0},
      {"DelTakesTheCharacterUnderTheCursor", {"a", "b", "c", Home, Del}, "bc", 0},
      {"BackspaceInTheMiddle", {"a", "b", "c", Left, Backspace}, "ac", 0},
      {"RuboutIsBackspace", {"a", "b", "c", Left, kRubout}, "ac", 0},
      {"BackspaceAtTheStartDoesNothing", {"a", "b", Home, Backspace}, "ab", 0},
      {"CtrlUErasesBeforeTheCursor", {"a", "b", " ", "d", "e", "f", Left, Left, kCtrlU}, "ef", 0},
      {"CtrlUAtTheStart", {"a", "b", "c", Home, kCtrlU}, "abc", 0},
      {"CtrlWErasesTheWordBefore", {"o", "n", "e", " ", "t", "w", "o", kCtrlW}, "one ", 0},
      {"CtrlWTakesTheBlanksWithTheWord", {"o", "n", "e", " ", "t", "w", "o", " ", " ", kCtrlW}, "one ", 0},
      {"CtrlWInTheMiddle", {"o", "n", "e", " ", "t", "w", "o", Left, Left, Left, kCtrlW}, "two", 0},
      {"CtrlWTwice", {"o", "n", "e", " ", "t", "w", "o", kCtrlW, kCtrlW, "x"}, "x", 0},
      {"RightAfterLeft", {"a", "b", Left, Left, Right, "X"}, "aXb", 0},
      {"TheEndsRing", {"a", Left, Left, End, Right, Del}, "a", 3},
      {"EscClearsTheLineAndTheCursorGoesHome", {"a", "b", Left, Esc, "x"}, "x", 0},
      {"APasteGoesInAtTheCursor", {"a", "d", Left, Pasting{"bc"}}, "abcd", 0},
      {"OtherExtendedKeysRing", {"a", Up, Down, PgUp, PgDn, Ins, Key::Other(), "b"}, "ab", 6},
  };
  for (const auto& c : cases) {
    // A fresh terminal for each row keeps the bells and the screen of one from counting in the
    // next. In TheEndsRing the three bells are the second Left, the Right after End, and Del with
    // nothing under the cursor.
    MemoryTerminal t;
    Console line(t);
    for (const ScriptKey& k : c.keys) t.Press(k);
    t.Press(Enter);
    EXPECT_EQ(ReadLine(line, 5, 1, "? "), c.line) << c.name;
    // Comparing the whole row also shows that cells freed by an erasure were blanked.
    EXPECT_EQ(Row(line, 5), TrimRight("? " + c.line)) << c.name;  // what the row shows
    EXPECT_EQ(t.bells, c.bells) << c.name;
  }
}

TEST_F(ScreenTest, ALongLineScrollsToKeepTheCursorInView) {
  // Columns 76 to 80 hold the line.
  term.Type("0123456789").Press(keys::Home).Snap().Press(keys::End).Snap();
  // Six steps back from position 10 reach position 4. The view starts at 6 and moves only once the
  // cursor would leave it, so it ends up starting at 4.
  for (int i = 0; i < 6; ++i) term.Press(keys::Left);
  term.Snap().Press(keys::Enter);
  EXPECT_EQ(ReadLine(con, 6, 71, "12345"), "0123456789");
  ASSERT_EQ(term.snaps.size(), 3u);
  EXPECT_EQ(At(term.snaps[0], 6, 76, 5), "01234");
  EXPECT_EQ(term.snaps[0].cursorCol, 76);
  EXPECT_EQ(At(term.snaps[1], 6, 76, 5), "6789 ");
  EXPECT_EQ(term.snaps[1].cursorCol, 80);
  EXPECT_EQ(At(term.snaps[2], 6, 76, 5), "45678");  // the cursor under the 4
  EXPECT_EQ(term.snaps[2].cursorCol, 76);
}

TEST_F(ScreenTest, AQuestionIsAnsweredNoByEscAtOnce) {
  term.Type("n\r");
  EXPECT_EQ(AskQuestion(con, 11, 3, " Y or N ? "), "n");
  term.Type("y").Press(keys::Esc);  // no Enter needed
  // Esc gives an empty result, which the caller can tell from a typed "n".
  EXPECT_EQ(AskQuestion(con, 12, 3, " Y or N ? "), std::nullopt);
  EXPECT_TRUE(term.ScriptDone());
  // A paste answers nothing; a refused answer and then Esc leave row 24 clear.
  term.Paste("Y\r").Type("y,n\r").Snap().Press(keys::Esc);
  EXPECT_EQ(AskQuestion(con, 13, 3, " Y or N ? "), std::nullopt);
  // The one bell is for the paste. The typed "y,n" is refused for its comma and brings the message
  // in row 24 instead.
  EXPECT_EQ(term.bells, 1);
  EXPECT_EQ(Row(term.snaps.at(0), 24), "Redo from start");
  EXPECT_EQ(Row(con, 24), "");
}

TEST_F(ScreenTest, InsideTheFrameALongLineScrollsShortOfItsSide) {
  DrawMainFrame(con);
  term.Type("abcdefghij").Press(keys::Enter);
  EXPECT_EQ(ReadLine(con, 15, 71, "12345"), "abcdefghij");  // shown in columns 76 to 79
  EXPECT_EQ(term.bells, 0);
  // The frame's side stands in column 80, so the line has four cells: three characters and the
  // cursor.
  EXPECT_EQ(At(con, 15, 76, 5), "hij ║");
  // Pasted too.
  term.Paste(std::string(30, 'y') + "z").Press(keys::Enter);
  EXPECT_EQ(ReadLine(con, 16, 71, "12345"), std::string(30, 'y') + "z");
  EXPECT_EQ(term.bells, 0);
  EXPECT_EQ(At(con, 16, 76, 5), "yyz ║");
  // A refused line is rubbed out up to the side, which stays.
  term.Type(std::string(20, '9') + "x").Press(keys::Enter).Type("5").Press(keys::Enter);
  EXPECT_EQ(ReadNumber(con, 17, 71, "12345"), 5.0);
  // The twenty nines and the x are no number. Clearing them must blank columns 76 to 79 and leave
  // the side standing.
  EXPECT_EQ(At(con, 17, 76, 5), "5   ║");
  // Below the frame a line runs to column 80.
  term.Type(std::string(6, 'z')).Press(keys::Enter);
  EXPECT_EQ(ReadLine(con, 22, 71, "12345"), "zzzzzz");
  EXPECT_EQ(At(con, 22, 76, 5), "zzzz ");
}

TEST_F(ScreenTest, APasteTypesItsFirstLineAndNeverEndsTheEntry) {
  term.Paste("3\r").Paste("SMI\r\n").Type("TH").Press(keys::Enter);
  // The line ends in the pastes are dropped without a bell, and only the typed Enter finishes the
  // entry.
  EXPECT_EQ(ReadLine(con, 5, 1, "? "), "3SMITH");
  EXPECT_EQ(term.bells, 0);
  term.Paste("ab\rcd").Paste("e\x1b\tf").Press(keys::Enter);  // the rest after a line end, and controls
  // Each of the two pastes loses something and rings once: the first its second line, the second
  // its Esc and tab.
  EXPECT_EQ(ReadLine(con, 6, 1, "? "), "abef");
  EXPECT_EQ(term.bells, 2);
  // Numbers take pastes as typed text, "Redo from start" included.
  term.Paste("12x").Press(keys::Enter).Paste("71.5").Press(keys::Enter);
  EXPECT_EQ(ReadSingle(con, 7, 1, ":"), 71.5f);
}

TEST_F(ScreenTest, AYesOrNoQuestionAndEveryWaitAnswerAPasteWithTheBellAlone) {
  term.Paste("Y\r").Type("n\r");
  EXPECT_EQ(ReadAnswer(con, 11, 3, " Y or N ? "), "n");
  EXPECT_EQ(Row(con, 11), "   Y or N ? n");
  // The bell count runs on through the test: each paste adds one and the typed keys add none.
  EXPECT_EQ(term.bells, 1);
  term.Paste("8").Press(Key::Other());
  EXPECT_EQ(WaitMenuKey(con, clock), Key::Other());  // F1 and the like: any other key
  EXPECT_EQ(term.bells, 2);
  // The picture is taken after the paste and before the q, so it proves that the paste did not end
  // the wait.
  term.Paste("x").Snap().Type("q");
  PressAnyKey(con, "Message");
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_EQ(test::Row(term.snaps[0], 22).find("Message") != std::string::npos, true);  // still waiting
  EXPECT_EQ(term.bells, 3);
  term.Paste("ab").Type("c");
  Pause(con, 1);
  EXPECT_EQ(term.bells, 4);
  // The c had to be used up as well, so it was the typed key and not the paste that ended the
  // pause.
  EXPECT_TRUE(term.ScriptDone());
}

TEST_F(ScreenTest, EscClearsTheLineOrIsTheAnswer) {
  term.Type("abc").Press(keys::Esc).Type("d\r");
  EXPECT_EQ(ReadLine(con, 5, 1, "? "), "d");
  EXPECT_EQ(Row(con, 5), "? d");
  // As an answer Esc is a character of the line, which Enter ends as any other.
  term.Press(keys::Esc).Snap().Type("\r");
  EXPECT_EQ(ReadLine(con, 6, 1, "? ", EscMode::Answer), "\x1b");
  ASSERT_EQ(term.snaps.size(), 1u);
  // The console's character set shows byte 1B as a left arrow.
  EXPECT_EQ(test::Row(term.snaps[0], 6), "? \u2190");
  term.Type("ab").Press(keys::Esc).Type("\r");
  EXPECT_EQ(ReadLine(con, 7, 1, "? ", EscMode::Answer), "ab\x1b");
  // In this mode the Esc can be rubbed out like any other character, which leaves the 7 alone.
  term.Press(keys::Esc).Type("\b7\r");
  EXPECT_EQ(ReadLine(con, 8, 1, "? ", EscMode::Answer), "7");
  term.Paste("\x1b").Type("\r");
  // A pasted Esc is dropped as a control character, so a paste cannot give the Esc answer.
  EXPECT_EQ(ReadLine(con, 9, 1, "? ", EscMode::Answer), "");
}

TEST_F(ScreenTest, RefusedEntriesSayRedoFromStartAndAskAgainInPlace) {
  term.Type("12abc\r").Snap().Type("7\r");
  EXPECT_EQ(ReadInt16(con, 10, 7, "Date:"), 7);
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_EQ(test::Row(term.snaps[0], 24), "Redo from start");
  // The picture comes after the refusal: the prompt is back in its place with the refused text
  // wiped. The next entry also clears the message in row 24.
  EXPECT_EQ(test::Row(term.snaps[0], 10), "      Date:");
  EXPECT_EQ(Row(con, 24), "");
  EXPECT_EQ(Row(con, 10), "      Date:7");

  term.Type("40000\r2.6\r");
  // 40000 is past the 32767 of a 16-bit number and is refused; 2.6 is accepted and rounded to 3.
  EXPECT_EQ(ReadInt16(con, 11, 1, ":"), 3);
  term.Type("\r");
  // An empty line counts as zero, not as a refused entry.
  EXPECT_EQ(ReadSingle(con, 12, 1, ":"), 0.0f);
  term.Type("a,b\r\"q\"\r");
  // By default only the comma is refused and quotes stay part of the text. The rule used below
  // refuses the quotes too.
  EXPECT_EQ(ReadText(con, 13, 1, "? "), "\"q\"");
  term.Type("\"q\"\rok\r");
  EXPECT_EQ(ReadText(con, 14, 1, "? ", TextRule::RefuseCommaAndQuote), "ok");
}

}  // namespace
}  // namespace fairlog
