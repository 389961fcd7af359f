#pragma once
// Turns the bytes a terminal sends into the suite's keys: one CP437 character,
// an extended key with its scan code, an extended key without one, or a
// bracketed paste.
//
// The terminal's own key strings (from its terminfo entry) are matched first,
// so that a terminal whose keys differ from the usual ones works. Other
// escape sequences are read by their grammar (ECMA-48): CSI with parameter
// and intermediate bytes of any length up to its final byte, and SS3, so
// that no sequence, however long, leaks into the text. Esc followed by any
// other byte is Esc, then that byte: no screen binds an Alt key, and a fast
// typist's Esc and next key must both count. So is a sequence that its wait
// cuts short (Esc typed just before O or [): Esc, then its bytes as keys.
// ^H and DEL are Backspace whatever key the terminal's entry gives them
// (wyse50 and adm3a give ^H to Left), so that the erase key always erases.
// Characters beyond ASCII are decoded in the locale's character set
// (mbrtowc, LC_CTYPE) and taken as their CP437 code.
//
// Pure and table-tested; the terminal backend feeds it, asks it how long to
// wait for the rest of what has begun (WaitMs), tells it when that wait has
// passed, and when a paste has run too long.
#include <cstdint>
#include <cwchar>
#include <deque>
#include <string>
#include <vector>

#include "terminal/key.h"

namespace fairlog {

struct KeyEvent {
  enum class Kind { Key, Refused, Paste };
  Kind kind = Kind::Key;
  fairlog::Key key;
  std::string text;  // a paste's text in CP437; a character with no code there is byte 0
};

// A string that one key of the terminal sends.
struct KeySequence {
  std::string bytes;
  Key key;
};

class KeyParser {
 public:
  // The most of a paste that is kept; the rest up to its end marker is dropped.
  static constexpr std::size_t kPasteLimit = 4096;
  // How long a lone Esc waits for a byte after it before it acts (unless
  // set otherwise), and how long a sequence begun waits for each of its
  // further bytes (a slow line may split an arrow key).
  static constexpr int kLoneEscWaitMs = 100;
  static constexpr int kSequenceWaitMs = 300;
  // The most bytes of an unfinished sequence given back as keys; a longer
  // one is no typist's and stays one key.
  static constexpr std::size_t kSequenceKept = 32;

  KeyParser() = default;
  // With the terminal's own keys, in order of precedence: a string given to
  // two keys is the first one's. A lone Esc waits loneEscWaitMs.
  explicit KeyParser(std::vector<KeySequence> own, int loneEscWaitMs = kLoneEscWaitMs);

  void Feed(std::uint8_t byte);
  // No further byte came within WaitMs: a pending Esc stands alone, an
  // unfinished sequence is an unknown key (or the terminal's key it already
  // spells), an unfinished character is refused. A paste is not ended by it.
  void Timeout();
  // The paste's end marker has not come in time: the paste ends here.
  void EndPaste();
  bool Pending() const { return !held_.empty() || state_ != State::Ground || mbPending_; }
  // How long to wait for the next byte before Timeout, while Pending.
  int WaitMs() const;
  bool InPaste() const { return state_ == State::Paste; }
  bool HasEvent() const { return !events_.empty(); }
  KeyEvent Next();

 private:
  enum class State { Ground, Escape, Csi, LinuxFKey, Ss3, Paste };

  // The terminal's own strings: held_ is kept while it begins one of them.
  bool BeginsOwnKey(const std::string& bytes) const;
  // Gives the held bytes their meaning: the longest own key they begin with,
  // else their first byte by the grammar; the rest is read anew.
  void ResolveHeld();
  void Ground(std::uint8_t b);
  // A character cut short: refused.
  void BreakCharacter();
  void Grammar(std::uint8_t b);
  void Emit(KeyEvent::Kind kind, Key key = {});
  void EmitChar(std::uint8_t code);
  void EmitOther();
  void FinishCsi(std::uint8_t final);
  // The wait has cut the sequence short: Esc, then its bytes read anew.
  void GiveBackSequence();
  void FinishPaste();
  void Reset();

  std::vector<KeySequence> own_;
  int loneEscWaitMs_ = kLoneEscWaitMs;
  std::string held_;
  State state_ = State::Ground;
  std::string params_;      // parameter bytes of a CSI or SS3
  bool paramsCut_ = false;  // more parameter bytes came than are kept
  bool intermediates_ = false;
  bool malformed_ = false;  // a parameter byte after an intermediate
  std::string sequence_;    // the bytes after the Esc of the sequence begun, up to kSequenceKept
  bool sequenceCut_ = false;
  std::string paste_;      // a paste's bytes as they came
  std::string pasteTail_;  // the last bytes of a paste, where its end marker is looked for
  bool pasteCut_ = false;
  std::mbstate_t mb_{};
  bool mbPending_ = false;  // part of a multibyte character has come
  std::deque<KeyEvent> events_;
};

// The wait after a lone Esc that the ESCDELAY variable asks for, in
// milliseconds, as ncurses programs take it: a whole number from 0 up
// (written in decimal, 0x hexadecimal or 0 octal); anything else, or no
// variable, leaves the default.
int LoneEscWaitMs(const char* escdelay, int fallback = KeyParser::kLoneEscWaitMs);

}  // namespace fairlog
