#include "support/memory_terminal.h"

namespace fairlog {

MemoryTerminal& MemoryTerminal::Type(const std::string& text) {
  for (char c : text) script_.push_back({Step::Kind::Key, Key::Char(static_cast<std::uint8_t>(c)), {}});
  return *this;
}

MemoryTerminal& MemoryTerminal::Press(ScriptKey key) {
  if (key.key.IsPaste()) return Paste(key.pasted);
  script_.push_back({Step::Kind::Key, key.key, {}});
  return *this;
}

MemoryTerminal& MemoryTerminal::Paste(const std::string& text) {
  script_.push_back({Step::Kind::Paste, {}, text});
  return *this;
}

MemoryTerminal& MemoryTerminal::Elapse() {
  script_.push_back({Step::Kind::Elapse, {}, {}});
  return *this;
}

MemoryTerminal& MemoryTerminal::Snap() {
  script_.push_back({Step::Kind::Snap, {}, {}});
  return *this;
}

MemoryTerminal& MemoryTerminal::Quit() {
  script_.push_back({Step::Kind::Quit, {}, {}});
  return *this;
}

void MemoryTerminal::Present(const ScreenBuffer& screen, bool) { shown = screen; }

TermEvent MemoryTerminal::ReadEvent(int timeoutMs) {
  while (!script_.empty() && script_.front().kind == Step::Kind::Snap) {
    snaps.push_back(shown);
    script_.pop_front();
  }
  if (script_.empty()) {
    // A timed wait may run out on its own; a program that waits for ever, or
    // keeps waiting, has run past the end of its test.
    if (timeoutMs < 0 || ++idleReads_ > 10000) throw ScriptExhausted();
    return {TermEvent::Kind::Timeout, {}, {}};
  }
  idleReads_ = 0;
  Step s = script_.front();
  script_.pop_front();
  switch (s.kind) {
    case Step::Kind::Key: return {TermEvent::Kind::Key, s.key, {}};
    case Step::Kind::Paste: return {TermEvent::Kind::Paste, {}, s.text};
    case Step::Kind::Quit: return {TermEvent::Kind::Quit, {}, {}};
    default: return {TermEvent::Kind::Timeout, {}, {}};
  }
}

}  // namespace fairlog
