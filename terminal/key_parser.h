#pragma once
// Turns the bytes a terminal sends into the suite's keys: one CP437 character,
// an extended key with its scan code, an extended key without one, or a
// bracketed paste. Escape sequences are read by their grammar (ECMA-48):
// CSI with parameter and intermediate bytes of any length up to its final
// byte, SS3, and the OSC, DCS, SOS, PM and APC strings up to their
// terminator, so that no sequence, however long, leaks into the text.
// Characters beyond ASCII are decoded in the locale's character set
// (mbrtowc, LC_CTYPE) and taken as their CP437 code.
//
// Pure and table-tested; the terminal backend feeds it, tells it when the
// short wait that separates a lone Esc from a key sequence has passed, and
// when a paste has run too long.
#include <cstdint>
#include <cwchar>
#include <deque>
#include <string>

#include "terminal/key.h"

namespace fairlog {

struct KeyEvent {
  enum class Kind { Key, Refused, Paste };
  Kind kind = Kind::Key;
  fairlog::Key key;
  std::string text;  // a paste's text in CP437; a character with no code there is byte 0
};

class KeyParser {
 public:
  // The most of a paste that is kept; the rest up to its end marker is dropped.
  static constexpr std::size_t kPasteLimit = 4096;

  void Feed(std::uint8_t byte);
  // No further byte came within the Esc wait: a pending Esc stands alone, an
  // unfinished sequence is an unknown key, an unfinished character is refused.
  // A paste is not ended by it.
  void Timeout();
  // The paste's end marker has not come in time: the paste ends here.
  void EndPaste();
  bool Pending() const { return state_ != State::Ground || mbPending_; }
  bool InPaste() const { return state_ == State::Paste; }
  bool HasEvent() const { return !events_.empty(); }
  KeyEvent Next();

 private:
  enum class State { Ground, Escape, EscIntermediate, Csi, LinuxFKey, Ss3, String, StringEscape, Paste };

  void Ground(std::uint8_t b);
  void Emit(KeyEvent::Kind kind, Key key = {});
  void EmitChar(std::uint8_t code);
  void EmitOther();
  void FinishCsi(std::uint8_t final);
  void FinishPaste();
  void Reset();

  State state_ = State::Ground;
  std::string params_;      // parameter bytes of a CSI or SS3
  bool paramsCut_ = false;  // more parameter bytes came than are kept
  bool intermediates_ = false;
  bool malformed_ = false;  // a parameter byte after an intermediate
  std::string paste_;       // a paste's bytes as they came
  std::string pasteTail_;   // the last bytes of a paste, where its end marker is looked for
  bool pasteCut_ = false;
  std::mbstate_t mb_{};
  bool mbPending_ = false;  // part of a multibyte character has come
  std::deque<KeyEvent> events_;
};

}  // namespace fairlog
