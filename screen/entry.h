#pragma once
// Prompted entry: the prompt at its position, the typed line echoed after it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/console.h"

namespace fairlog {

enum class EscMode {
  ClearLine,  // Esc clears what was typed on the line
  Answer,     // Esc is typed as a character of its own (shown as its glyph, ←); the
              // answer Esc alone, ended by Enter like any other, asks to leave
};

// The most a typed line holds; a character beyond it gets the bell.
inline constexpr std::size_t kLineLimit = 255;

// Reads one line; Enter ends it. Returns the line as typed, trailing blanks
// included. The line is edited as in a shell: characters go in at the
// cursor; Left, Right, Home and End move it; Backspace (^H or DEL) erases the
// character before it, Del the one under it, Ctrl-U everything before it and
// Ctrl-W the word before it. A line that reaches column 80, or column 79
// where the frame's right side stands at column 80, scrolls within its room
// so that the cursor stays in view (at the end: its start hidden, the cursor
// after its end), so a long name is kept whole. A paste types its first line
// at the cursor (it never ends the entry); every other extended key is
// refused with the bell.
std::string ReadLine(Console& con, int row, int col, std::string_view prompt, EscMode esc = EscMode::ClearLine,
                     PasteUse pastes = PasteUse::Take);

enum class TextRule { RefuseComma, RefuseCommaAndQuote };

// Asks until accept() takes the line as typed; a refused line gets "Redo from
// start" and the prompt is asked again.
std::string ReadAccepted(Console& con, int row, int col, std::string_view prompt,
                         const std::function<bool(const std::string&)>& accept, EscMode esc = EscMode::ClearLine);

// A check of a typed answer: nothing when it is taken, else the reason it is
// refused, shown after "Redo from start" and a blank on row 24 (an empty
// reason shows that text alone) until an answer is taken.
using LineCheck = std::function<std::optional<std::string>(const std::string& line)>;
using NumberCheck = std::function<std::optional<std::string>(double value)>;

// Asks until check() takes the line as typed.
std::string ReadChecked(Console& con, int row, int col, std::string_view prompt, const LineCheck& check,
                        EscMode esc = EscMode::ClearLine);

// A text entry; one with a comma (or, where asked, a double quote) is refused
// with "Redo from start" and the prompt is asked again.
std::string ReadText(Console& con, int row, int col, std::string_view prompt, TextRule rule = TextRule::RefuseComma);

// A question answered by Y or N (or Enter), read as a text entry; a paste
// only rings the bell, so that no pasted letter answers it.
std::string ReadAnswer(Console& con, int row, int col, std::string_view prompt);

// A question answered by typing a letter and Enter, such as Y or N: the
// answer as typed, or nothing when Esc was pressed, which answers it at once
// as no. A comma is refused with "Redo from start"; a paste only rings the
// bell, so that no pasted letter answers it.
std::optional<std::string> AskQuestion(Console& con, int row, int col, std::string_view prompt);

// Numeric entries; an entry that is not a number is refused with "Redo from
// start" and asked again; an empty entry is 0.
double ReadNumber(Console& con, int row, int col, std::string_view prompt);
// A whole number, rounded halves to even; one outside -32768..32767 is refused.
std::int16_t ReadInt16(Console& con, int row, int col, std::string_view prompt);
float ReadSingle(Console& con, int row, int col, std::string_view prompt);
// A numeric entry (empty is 0) asked until check() takes its value; text
// that is no number is refused with the reason notNumber (none: "Redo from
// start" alone).
double ReadCheckedNumber(Console& con, int row, int col, std::string_view prompt, const NumberCheck& check,
                         std::string_view notNumber = {});

}  // namespace fairlog
