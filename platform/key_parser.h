#pragma once
// Turns the bytes a terminal sends into the suite's keys: one CP437 character,
// or the two characters 0 and a scan code for an extended key. Pure and
// table-tested; the terminal backend feeds it and tells it when the short wait
// that separates a lone Esc from a key sequence has passed.
#include <cstdint>
#include <deque>
#include <string>

namespace fairlog {

struct KeyEvent {
  enum class Kind { Key, Refused };
  Kind kind = Kind::Key;
  std::string text;  // "x" or "\0" + scan code
};

namespace scan {
inline constexpr char Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79,
                      Down = 80, PgDn = 81, Ins = 82, Del = 83;
}

class KeyParser {
 public:
  void Feed(std::uint8_t byte);
  // No further byte came within the Esc wait: a pending Esc stands alone.
  void Timeout();
  bool Pending() const { return !pending_.empty(); }
  bool HasEvent() const { return !events_.empty(); }
  KeyEvent Next();

 private:
  void Emit(KeyEvent::Kind kind, std::string text);
  void EmitChar(std::uint8_t code);
  void EmitExtended(char scanCode);
  void FinishEscape();
  void FinishUtf8();

  std::string pending_;  // an unfinished Esc sequence or UTF-8 character
  int utf8Needed_ = 0;
  std::deque<KeyEvent> events_;
};

}  // namespace fairlog
