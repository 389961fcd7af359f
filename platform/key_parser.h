#pragma once
// Turns the bytes a terminal sends into the suite's keys: one CP437 character,
// or an extended key with its scan code. Pure and
// table-tested; the terminal backend feeds it and tells it when the short wait
// that separates a lone Esc from a key sequence has passed.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/key.h"

namespace fairlog {

struct KeyEvent {
  enum class Kind { Key, Refused };
  Kind kind = Kind::Key;
  fairlog::Key key;
};

class KeyParser {
 public:
  void Feed(std::uint8_t byte);
  // No further byte came within the Esc wait: a pending Esc stands alone.
  void Timeout();
  bool Pending() const { return !pending_.empty(); }
  bool HasEvent() const { return !events_.empty(); }
  KeyEvent Next();

 private:
  void Emit(KeyEvent::Kind kind, Key key = {});
  void EmitChar(std::uint8_t code);
  void FinishEscape();
  void FinishUtf8();

  std::string pending_;  // an unfinished Esc sequence or UTF-8 character
  int utf8Needed_ = 0;
  std::deque<KeyEvent> events_;
};

}  // namespace fairlog
