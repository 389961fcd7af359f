/*
 * Plays a prepared script to the program in place of a keyboard. The test queues steps through
 * chained calls, then each ReadEvent takes the next one from the front and turns it into an event.
 * Present keeps the latest screen, which is what a Snap step copies.
 */
#include "support/memory_terminal.h"

namespace fairlog {

MemoryTerminal& MemoryTerminal::Type(const std::string& text) {
  // The cast gives bytes from 0x80 up as 128 to 255 even where char is signed.
  for (char c : text) script_.push_back({Step::Kind::Key, Key::Char(static_cast<std::uint8_t>(c)), {}});
  return *this;
}

void PrintTo(const Key& key, std::ostream* os) {
  if (key.IsPaste()) {
    *os << "paste";
  } else if (key.IsScan()) {
    *os << "scan " << int{key.Code()};
  } else if (key.IsExtended()) {
    *os << "other";
  } else if (!key.IsChar()) {
    *os << "none";
  } else if (key.Code() > ' ' && key.Code() < 0x7f) {
    *os << "'" << static_cast<char>(key.Code()) << "'";
  } else {
    *os << "code " << int{key.Code()};
  }
}

void PrintTo(const ScriptKey& key, std::ostream* os) {
  PrintTo(key.key, os);
  if (!key.pasted.empty()) *os << " of " << key.pasted.size() << " characters";
}

MemoryTerminal& MemoryTerminal::Press(ScriptKey key) {
  // A paste keeps its text beside the key, so it must become a Paste step; a Key step would drop
  // the text.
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
  // Snaps answer no wait: those at the front are captured first, even when nothing follows them in
  // the script.
  while (!script_.empty() && script_.front().kind == Step::Kind::Snap) {
    snaps.push_back(shown);
    script_.pop_front();
  }
  // A negative timeout throws at once; timed waits get 10000 timeouts in a row, and the next one
  // throws.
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
    // Elapse ends here; Snap cannot, as the loop above has already taken it off the front.
    default: return {TermEvent::Kind::Timeout, {}, {}};
  }
}

}  // namespace fairlog
