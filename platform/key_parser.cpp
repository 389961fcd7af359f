/*
 * Turns bytes into key events one at a time, holding an unfinished Esc sequence or UTF-8 character
 * in pending_ until it is complete. Feed first tries to continue what is pending, and otherwise
 * treats the byte as a new start. Finished keys wait in events_ until Next takes them. The reader
 * must call Timeout when no byte follows, or a lone Esc would stay pending until the next byte.
 */
#include "platform/key_parser.h"

#include <optional>

#include "text/cp437.h"

namespace fairlog {

void KeyParser::Emit(KeyEvent::Kind kind, Key key) { events_.push_back(KeyEvent{kind, key}); }

void KeyParser::EmitChar(std::uint8_t code) {
  if (code == 127) code = 8;   // Backspace arrives as 8
  if (code == 10) code = 13;   // a line feed ends a line like Enter
  Emit(KeyEvent::Kind::Key, Key::Char(code));
}

// Call only when HasEvent is true; front and pop_front on an empty deque are undefined.
KeyEvent KeyParser::Next() {
  KeyEvent e = events_.front();
  events_.pop_front();
  return e;
}

namespace {

// Final byte of a CSI or SS3 sequence without parameters.
std::optional<Key> LetterKey(char c) {
  switch (c) {
    case 'A': return keys::Up;
    case 'B': return keys::Down;
    case 'C': return keys::Right;
    case 'D': return keys::Left;
    case 'H': return keys::Home;
    case 'F': return keys::End;
    default: return std::nullopt;
  }
}

// CSI n ~ sequences.
std::optional<Key> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return keys::Home;
    case 2: return keys::Ins;
    case 3: return keys::Del;
    case 4: case 8: return keys::End;
    case 5: return keys::PgUp;
    case 6: return keys::PgDn;
    default: return std::nullopt;
  }
}

}  // namespace

// pending_ holds ESC, then '[' or 'O', then parameter bytes.
void KeyParser::FinishEscape() {
  const char final = pending_.back();
  std::optional<Key> key;
  if (pending_[1] == 'O') {
    key = LetterKey(final);
  } else if (final == '~') {
    int n = 0;
    // Reading stops at the first non-digit, so ESC [ 5 ; 2 ~ gives 5, PgUp, and the modifier is
    // ignored.
    for (std::size_t i = 2; i < pending_.size() && pending_[i] >= '0' && pending_[i] <= '9'; ++i)
      n = n * 10 + (pending_[i] - '0');
    key = TildeKey(n);
  } else {
    key = LetterKey(final);
  }
  pending_.clear();
  if (key) Emit(KeyEvent::Kind::Key, *key);  // unknown sequences are dropped whole
}

void KeyParser::FinishUtf8() {
  std::string bytes = pending_;
  pending_.clear();
  utf8Needed_ = 0;
  std::string cp437 = Utf8ToCp437(bytes);
  auto c = static_cast<unsigned char>(cp437.empty() ? '?' : cp437[0]);
  // A typed '?' is a single byte and goes through EmitChar instead, so here '?' can stand for a
  // character that CP437 lacks.
  if (c == '?') {
    Emit(KeyEvent::Kind::Refused);
  } else {
    Emit(KeyEvent::Kind::Key, Key::Char(c));
  }
}

void KeyParser::Feed(std::uint8_t b) {
  if (utf8Needed_ > 0) {
    if ((b & 0xC0) == 0x80) {
      pending_ += static_cast<char>(b);
      if (--utf8Needed_ == 0) FinishUtf8();
      return;
    }
    pending_.clear();  // a broken character is refused, the new byte goes on
    utf8Needed_ = 0;
    Emit(KeyEvent::Kind::Refused);
  }
  if (!pending_.empty()) {  // inside an Esc sequence
    if (pending_.size() == 1) {
      if (b == '[' || b == 'O') {
        pending_ += static_cast<char>(b);
        return;
      }
      // There is no return on this path: b goes on below as a new start. After two Escs the first
      // is emitted and the second stays pending.
      pending_.clear();
      EmitChar(27);  // Esc followed by an ordinary key: both count
    } else {
      pending_ += static_cast<char>(b);
      // Digits and ';' lie below 0x40 and keep the sequence open; a letter or '~' ends it.
      if (b >= 0x40 && b <= 0x7E && !(pending_.size() == 3 && pending_[1] == '[' && b == '[')) {
        FinishEscape();
      } else if (pending_.size() > 16) {
        // Drops an overlong sequence, so pending_ cannot grow without limit.
        pending_.clear();
      }
      return;
    }
  }
  if (b == 27) {
    pending_.assign(1, static_cast<char>(27));
  } else if (b >= 0xC2 && b <= 0xF4) {
    pending_ = std::string(1, static_cast<char>(b));
    // Counts the continuation bytes still to come: one after 0xC3, two after 0xE2, three after
    // 0xF0.
    utf8Needed_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
  } else if (b >= 0x80) {
    Emit(KeyEvent::Kind::Refused);
  } else {
    EmitChar(b);
  }
}

void KeyParser::Timeout() {
  if (pending_.empty()) return;
  if (utf8Needed_ > 0) {
    pending_.clear();
    utf8Needed_ = 0;
    Emit(KeyEvent::Kind::Refused);
    return;
  }
  // ESC [ with nothing after it comes out as two keys, Esc and '['.
  std::string rest = pending_.substr(1);
  pending_.clear();
  EmitChar(27);
  for (unsigned char c : rest) EmitChar(c);
}

}  // namespace fairlog
