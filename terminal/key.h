#pragma once
// One key as the whole suite speaks it: a CP437 character, or an extended
// key given by its PC scan code (the design's "0 and the scan code"). The key
// parser makes them, the scripted terminal plays them, menus and the field
// editor compare them.
//
// Two more kinds come from today's terminals: an extended key that has no
// scan code in the suite (F1, Ctrl-Left, Shift-Up, any escape sequence the
// parser does not name), which equals no listed key and so is "any other
// key" wherever it arrives; and a bracketed paste, whose text the console
// keeps (Console::Pasted) for the text entries that take pastes.
#include <cstdint>

namespace fairlog {

class Key {
 public:
  constexpr Key() = default;
  static constexpr Key Char(std::uint8_t code) { return Key(Kind::Char, code); }
  static constexpr Key Scan(std::uint8_t code) { return Key(Kind::Scan, code); }
  static constexpr Key Other() { return Key(Kind::Other, 0); }
  static constexpr Key Paste() { return Key(Kind::Paste, 0); }

  constexpr bool IsChar() const { return kind_ == Kind::Char; }
  constexpr bool IsScan() const { return kind_ == Kind::Scan; }
  // Every key that is not a character: those with a scan code and the others.
  constexpr bool IsExtended() const { return kind_ == Kind::Scan || kind_ == Kind::Other; }
  constexpr bool IsPaste() const { return kind_ == Kind::Paste; }
  // The character, or the scan code of an extended key (0 for the others).
  constexpr std::uint8_t Code() const { return code_; }
  // True for the character c (never for an extended key).
  constexpr bool Is(char c) const { return IsChar() && code_ == static_cast<std::uint8_t>(c); }
  // The letters a to z as A to Z; every other key as it is. Menus read keys so.
  constexpr Key Upper() const {
    return IsChar() && code_ >= 'a' && code_ <= 'z' ? Char(static_cast<std::uint8_t>(code_ - 'a' + 'A')) : *this;
  }

  constexpr bool operator==(const Key&) const = default;

 private:
  enum class Kind : std::uint8_t { None, Char, Scan, Other, Paste };
  constexpr Key(Kind kind, std::uint8_t code) : kind_(kind), code_(code) {}
  Kind kind_ = Kind::None;
  std::uint8_t code_ = 0;
};

namespace keys {
inline constexpr Key Backspace = Key::Char(8), Tab = Key::Char(9), Enter = Key::Char(13), Esc = Key::Char(27),
                     CtrlC = Key::Char(3), CtrlZ = Key::Char(26);
inline constexpr Key Home = Key::Scan(71), Up = Key::Scan(72), PgUp = Key::Scan(73), Left = Key::Scan(75),
                     Right = Key::Scan(77), End = Key::Scan(79), Down = Key::Scan(80), PgDn = Key::Scan(81),
                     Ins = Key::Scan(82), Del = Key::Scan(83);
}  // namespace keys

}  // namespace fairlog
