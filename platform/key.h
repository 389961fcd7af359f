#pragma once
// One key as the whole suite speaks it: a CP437 character, or an extended
// key given by its PC scan code (the design's "0 and the scan code"). The key
// parser makes them, the scripted terminal plays them, menus and the field
// editor compare them.
#include <cstdint>

namespace fairlog {

class Key {
 public:
  constexpr Key() = default;
  static constexpr Key Char(std::uint8_t code) { return Key(Kind::Char, code); }
  static constexpr Key Scan(std::uint8_t code) { return Key(Kind::Scan, code); }

  constexpr bool IsChar() const { return kind_ == Kind::Char; }
  constexpr bool IsScan() const { return kind_ == Kind::Scan; }
  // The character, or the scan code of an extended key.
  constexpr std::uint8_t Code() const { return code_; }
  // True for the character c (never for an extended key).
  constexpr bool Is(char c) const { return IsChar() && code_ == static_cast<std::uint8_t>(c); }
  // The letters a to z as A to Z; every other key as it is. Menus read keys so.
  constexpr Key Upper() const {
    return IsChar() && code_ >= 'a' && code_ <= 'z' ? Char(static_cast<std::uint8_t>(code_ - 'a' + 'A')) : *this;
  }

  constexpr bool operator==(const Key&) const = default;

 private:
  enum class Kind : std::uint8_t { None, Char, Scan };
  constexpr Key(Kind kind, std::uint8_t code) : kind_(kind), code_(code) {}
  Kind kind_ = Kind::None;
  std::uint8_t code_ = 0;
};

namespace keys {
inline constexpr Key Backspace = Key::Char(8), Tab = Key::Char(9), Enter = Key::Char(13), Esc = Key::Char(27),
                     CtrlC = Key::Char(3);
inline constexpr Key Home = Key::Scan(71), Up = Key::Scan(72), PgUp = Key::Scan(73), Left = Key::Scan(75),
                     Right = Key::Scan(77), End = Key::Scan(79), Down = Key::Scan(80), PgDn = Key::Scan(81),
                     Ins = Key::Scan(82), Del = Key::Scan(83);
}  // namespace keys

}  // namespace fairlog
