// The keys of every terminal that terminfo knows, read as that terminal
// sends them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include "terminal/key_parser.h"
#include "terminal/terminfo_keys.h"

namespace fairlog {
namespace {

constexpr std::size_t kEditingKeys = 11;  // the arrows to Backspace; the function keys follow

std::vector<std::string> TerminfoEntries() {
  std::vector<std::string> names;
  FILE* p = ::popen("toe -a 2>/dev/null", "r");
  if (p == nullptr) return names;
  char line[1024];
  while (std::fgets(line, sizeof line, p) != nullptr) {
    std::istringstream in(line);
    std::string name;
    if (in >> name) names.push_back(name);
  }
  ::pclose(p);
  return names;
}

std::string Shown(const std::string& bytes) {
  std::string s;
  char hex[8];
  for (unsigned char b : bytes) {
    std::snprintf(hex, sizeof hex, b >= 33 && b < 127 ? "%c" : "\\x%02x", b);
    s += hex;
  }
  return s;
}

// The keys the entry gives, read by a parser that knows the entry: each
// editing key is read as itself, unless the entry gives its string to an
// earlier key too (then it is that key, the first one); ^H and DEL are
// Backspace whatever key the entry gives them.
std::vector<std::string> Misread(const std::string& entry) {
  std::vector<std::string> wrong;
  const std::vector<KeySequence> own = TerminfoKeys();
  std::set<std::string> given;
  const auto& names = TerminfoKeyNames();
  for (std::size_t i = 0; i < kEditingKeys; ++i) {
    const char* s = tigetstr(const_cast<char*>(names[i].name));
    if (s == nullptr || s == reinterpret_cast<char*>(-1) || *s == '\0') continue;
    const std::string bytes = s;
    if (!given.insert(bytes).second) continue;
    const Key expected = bytes == "\x08" || bytes == "\x7f" ? keys::Backspace : names[i].key;
    KeyParser p(own);
    for (unsigned char b : bytes) p.Feed(b);
    p.Timeout();
    std::vector<KeyEvent> got;
    while (p.HasEvent()) got.push_back(p.Next());
    if (got.size() != 1 || got[0].kind != KeyEvent::Kind::Key || !(got[0].key == expected))
      wrong.push_back(entry + " " + names[i].name + "=" + Shown(bytes));
  }
  return wrong;
}

TEST(TerminfoKeys, EveryTerminalThatCanPlaceTheCursorHasItsEditingKeysRead) {
  const std::vector<std::string> entries = TerminfoEntries();
  if (std::find(entries.begin(), entries.end(), "scoansi") == entries.end())
    GTEST_SKIP() << "toe -a does not list scoansi: ncurses-term is not installed";
  int tested = 0;
  std::vector<std::string> wrong;
  for (const std::string& entry : entries) {
    int error = 0;
    if (setupterm(entry.c_str(), -1, &error) == OK && CanPlaceCursor()) {
      ++tested;
      for (std::string& w : Misread(entry)) wrong.push_back(std::move(w));
    }
    // A hardcopy entry is set up too, though setupterm refuses it.
    if (cur_term != nullptr) del_curterm(cur_term);
  }
  EXPECT_GT(tested, 1000);
  std::string shown;
  for (std::size_t i = 0; i < wrong.size() && i < 30; ++i) shown += wrong[i] + "\n";
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " keys misread, among them:\n" << shown;
}

// wyse50 and adm3a give ^H to Left (and wyse50 to Backspace too, after
// it); cons25 gives DEL to Del. Typed, they erase; the other keys of the
// entry are still its own.
TEST(TerminfoKeys, OnTerminalsWhoseLeftIsCtrlHBackspaceAndDelStillErase) {
  const struct {
    const char* term;
    std::string bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"wyse50", "\x08\x7f\x0c\x0b", {keys::Backspace, keys::Backspace, keys::Right, keys::Up}},
      {"adm3a", "\x08\x7f\x0c\x0b", {keys::Backspace, keys::Backspace, keys::Right, keys::Up}},
      {"cons25", "\x08\x7f\x1b[D", {keys::Backspace, keys::Backspace, keys::Left}},
  };
  for (const auto& c : cases) {
    int error = 0;
    if (setupterm(c.term, -1, &error) != OK) GTEST_SKIP() << "no " << c.term << " entry: ncurses-term is not installed";
    KeyParser p(TerminfoKeys());
    del_curterm(cur_term);
    for (unsigned char b : c.bytes) p.Feed(b);
    p.Timeout();
    std::vector<Key> got;
    while (p.HasEvent()) got.push_back(p.Next().key);
    EXPECT_EQ(got, c.keys) << c.term;
  }
}

TEST(TerminfoKeys, ScoansiPagesAndInsertsWithItsOwnStrings) {
  int error = 0;
  if (setupterm("scoansi", -1, &error) != OK) GTEST_SKIP() << "no scoansi entry: ncurses-term is not installed";
  KeyParser p(TerminfoKeys());
  del_curterm(cur_term);
  for (unsigned char b : std::string("\x1b[G\x1b[I\x1b[L\x1b[A")) p.Feed(b);
  std::vector<Key> got;
  while (p.HasEvent()) got.push_back(p.Next().key);
  EXPECT_EQ(got, (std::vector<Key>{keys::PgDn, keys::PgUp, keys::Ins, keys::Up}));
}

}  // namespace
}  // namespace fairlog
