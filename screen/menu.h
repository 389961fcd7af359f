#pragma once
// Menus as tables: each item's line as the menu shows it, the keys that
// choose it and its action, which says whether the menu goes on. The menu
// screen writes its items and its "(1 - N)" prompt from the table, so an item
// is one row in one place. A key bound to nothing gets the menu's own answer
// (the bell and the wrong-number message on most menus).
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/screen.h"
#include "terminal/console.h"
#include "terminal/key.h"

namespace fairlog {

enum class MenuNext { Stay, Leave };

template <typename Program>
struct MenuItem {
  const char* line;  // "1 - <P>rint A list of All Handicaps in Ascending order"
  std::vector<Key> keys;
  MenuNext (*action)(Program&);
};

// The prompt above a menu: what comes before "(1 - N)" and after it. N is
// the number of items, unless the menu states its own: some have always
// offered more numbers than they have items.
struct MenuPrompt {
  std::string_view before;  // "Enter a Selection "
  std::string_view after;   // " or press <Esc> to quit"
  int statedLast = 0;
};

template <typename Program>
std::string PromptLine(const MenuPrompt& prompt, std::span<const MenuItem<Program>> items) {
  const int last = prompt.statedLast != 0 ? prompt.statedLast : static_cast<int>(items.size());
  return std::string(prompt.before) + "(1 - " + std::to_string(last) + ")" + std::string(prompt.after);
}

// The items' lines, one a row from row down, at col.
template <typename Program>
void WriteMenuItems(Console& con, int row, int col, std::span<const MenuItem<Program>> items) {
  for (const MenuItem<Program>& item : items) con.Write(row++, col, item.line);
}

// The keys of the characters in chars, then the others: KeysOf("8X", {keys::Esc}).
inline std::vector<Key> KeysOf(std::string_view chars, std::initializer_list<Key> others = {}) {
  std::vector<Key> list;
  for (char c : chars) list.push_back(Key::Char(static_cast<std::uint8_t>(c)));
  list.insert(list.end(), others.begin(), others.end());
  return list;
}

// Actions that many menus bind.
template <typename Program>
MenuNext LeaveMenu(Program&) {
  return MenuNext::Leave;
}
template <typename Program, void (*Screen)(Program&)>
MenuNext ShowScreen(Program& p) {
  Screen(p);
  return MenuNext::Stay;
}
template <typename Program, const char* Name>
MenuNext StartProgram(Program& p) {
  p.HandOver(Name);
  return MenuNext::Stay;
}
// The bell, " Wrong Number ! ..." and a key that is not acted on.
template <typename Program>
MenuNext WrongNumber(Program& p) {
  WrongKey(p.con, p.clock);
  return MenuNext::Stay;
}

// Runs the action bound to key, or otherwise when no binding has it.
template <typename Program>
MenuNext Dispatch(std::span<const MenuItem<Program>> table, Program& p, const Key& key,
                  MenuNext (*otherwise)(Program&)) {
  for (const MenuItem<Program>& item : table)
    for (const Key& bound : item.keys)
      if (bound == key) return item.action(p);
  return otherwise(p);
}

}  // namespace fairlog
