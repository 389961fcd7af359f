#pragma once
// The strings that the terminal's keys send, as its terminfo entry gives
// them, for the keys the suite reads: the arrows, PgUp, PgDn, Home, End,
// Ins, Del and Backspace, and F1 to F12 (keys with no use anywhere, but one
// key each, never Esc and a letter). In this order, which is the order of
// precedence where an entry gives one string to two keys.
#include <vector>

#include "terminal/key_parser.h"

namespace fairlog {

// The terminfo key names read, each with the key it is.
struct TerminfoKey {
  const char* name;
  Key key;
};
const std::vector<TerminfoKey>& TerminfoKeyNames();

// The keys of the terminal set up for terminfo (setupterm or newterm);
// the keys the entry does not have are left out.
std::vector<KeySequence> TerminfoKeys();

// Whether the terminal set up for terminfo can place the cursor, which
// every screen of the suite needs.
bool CanPlaceCursor();

}  // namespace fairlog
