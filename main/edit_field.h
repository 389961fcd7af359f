#pragma once
// The one-line field editor of the golfer entry screens: cursor movement,
// insert and overtype, and an exit code that tells the screen where to go next.
#include <string>
#include <string_view>

#include "terminal/key.h"

namespace fairlog {

class Console;

// How a field was left: 0, or the scan code of the key that left it.
enum FieldExit : int {
  kExitEnter = 0,  // Enter or Esc
  kExitUp = keys::Up.Code(),
  kExitPgUp = keys::PgUp.Code(),
  kExitDown = keys::Down.Code(),
  kExitPgDn = keys::PgDn.Code(),
};

struct EditedField {
  std::string text;  // as typed, trailing blanks included
  int exitCode = kExitEnter;
};

// Edits text of at most maxLength characters at (row, col). insertMode is the
// program's insert/overtype setting; Ins flips it for this and later fields.
EditedField EditField(Console& con, bool& insertMode, int row, int col, std::string_view text, int maxLength);

}  // namespace fairlog
