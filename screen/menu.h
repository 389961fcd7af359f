#pragma once
// Menus as tables that bind keys to actions, each action saying whether the
// menu goes on; a key bound to nothing gets the menu's own answer (the bell
// and the wrong-number message on most menus).
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "terminal/key.h"
#include "screen/screen.h"

namespace fairlog {

enum class MenuNext { Stay, Leave };

template <typename Program>
struct MenuBinding {
  std::vector<Key> keys;
  MenuNext (*action)(Program&);
};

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
MenuNext Dispatch(std::span<const MenuBinding<Program>> table, Program& p, const Key& key,
                  MenuNext (*otherwise)(Program&)) {
  for (const MenuBinding<Program>& binding : table)
    for (const Key& bound : binding.keys)
      if (bound == key) return binding.action(p);
  return otherwise(p);
}

}  // namespace fairlog
