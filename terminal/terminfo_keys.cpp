/*
 * Asks terminfo for the strings of a fixed list of keys and whether the cursor can be placed. The
 * lookups read the terminal that setupterm or newterm made current, so one of these must have run
 * first.
 */
#include "terminal/terminfo_keys.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace fairlog {
namespace {

const char* Capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  // tigetstr gives null for a capability the entry lacks and -1 for a name that is no string
  // capability; both become null here.
  return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

}  // namespace

const std::vector<TerminfoKey>& TerminfoKeyNames() {
  static const std::vector<TerminfoKey> names = {
      {"kcuu1", keys::Up},    {"kcud1", keys::Down},  {"kcub1", keys::Left},    {"kcuf1", keys::Right},
      {"kpp", keys::PgUp},    {"knp", keys::PgDn},    {"khome", keys::Home},    {"kend", keys::End},
      {"kich1", keys::Ins},   {"kdch1", keys::Del},   {"kbs", keys::Backspace}, {"kf1", Key::Other()},
      {"kf2", Key::Other()},  {"kf3", Key::Other()},  {"kf4", Key::Other()},    {"kf5", Key::Other()},
      {"kf6", Key::Other()},  {"kf7", Key::Other()},  {"kf8", Key::Other()},    {"kf9", Key::Other()},
      {"kf10", Key::Other()}, {"kf11", Key::Other()}, {"kf12", Key::Other()},
  };
  return names;
}

std::vector<KeySequence> TerminfoKeys() {
  std::vector<KeySequence> keys;
  for (const TerminfoKey& k : TerminfoKeyNames()) {
    if (const char* s = Capability(k.name)) keys.push_back(KeySequence{s, k.key});
  }
  return keys;
}

// The hc flag marks a hardcopy terminal; 0 or below means it is not set.
bool CanPlaceCursor() { return Capability("cup") != nullptr && tigetflag(const_cast<char*>("hc")) <= 0; }

}  // namespace fairlog
