#include "terminal/key_parser.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "terminal/charset.h"
#include "text/cp437.h"

namespace fairlog {
namespace {

constexpr std::uint8_t kEsc = 27, kCtrlBackslash = 28;
constexpr std::size_t kParamsKept = 16;  // longer than any key the suite names
constexpr char kPasteStart[] = "200", kPasteEnd[] = "201";
constexpr std::string_view kPasteEndMarker = "\x1b[201~";

bool IsParameter(std::uint8_t b) { return b >= 0x30 && b <= 0x3F; }
bool IsIntermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x2F; }
bool IsFinal(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

// The final byte of a CSI or SS3 sequence without parameters.
std::optional<Key> LetterKey(std::uint8_t c) {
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
std::optional<Key> TildeKey(const std::string& n) {
  if (n == "1" || n == "7") return keys::Home;
  if (n == "2") return keys::Ins;
  if (n == "3") return keys::Del;
  if (n == "4" || n == "8") return keys::End;
  if (n == "5") return keys::PgUp;
  if (n == "6") return keys::PgDn;
  return std::nullopt;
}

}  // namespace

void KeyParser::Emit(KeyEvent::Kind kind, Key key) { events_.push_back(KeyEvent{kind, key, {}}); }

void KeyParser::EmitChar(std::uint8_t code) {
  if (code == kCtrlBackslash) return Emit(KeyEvent::Kind::Refused);  // the quit key is not honoured
  if (code == 127) code = 8;                                         // Backspace arrives as 8
  if (code == 10) code = 13;                                         // a line feed ends a line like Enter
  Emit(KeyEvent::Kind::Key, Key::Char(code));
}

void KeyParser::EmitOther() { Emit(KeyEvent::Kind::Key, Key::Other()); }

KeyEvent KeyParser::Next() {
  KeyEvent e = std::move(events_.front());
  events_.pop_front();
  return e;
}

void KeyParser::Reset() {
  state_ = State::Ground;
  params_.clear();
  sequence_.clear();
  paramsCut_ = intermediates_ = malformed_ = sequenceCut_ = false;
}

void KeyParser::FinishCsi(std::uint8_t final) {
  const std::string params = params_;
  const bool plain = !paramsCut_ && !intermediates_ && !malformed_;
  Reset();
  if (plain && final == '~' && params == kPasteStart) {
    state_ = State::Paste;
    paste_.clear();
    pasteTail_.clear();
    pasteCut_ = false;
    return;
  }
  if (plain && final == '~' && params == kPasteEnd) return;  // the end of a paste already ended
  std::optional<Key> key;
  if (plain && final == '~') key = TildeKey(params);
  // With parameters (Ctrl-Left is CSI 1;5D) it is another key; "1" alone is
  // the key unmodified.
  else if (plain && (params.empty() || params == "1"))
    key = LetterKey(final);
  Emit(KeyEvent::Kind::Key, key ? *key : Key::Other());
}

void KeyParser::FinishPaste() {
  KeyEvent e{KeyEvent::Kind::Paste, Key::Paste(), LocaleToCp437(paste_, '\0')};
  state_ = State::Ground;
  paste_.clear();
  pasteTail_.clear();
  events_.push_back(std::move(e));
}

void KeyParser::EndPaste() {
  if (state_ == State::Paste) FinishPaste();
}

KeyParser::KeyParser(std::vector<KeySequence> own, int loneEscWaitMs) : loneEscWaitMs_(loneEscWaitMs) {
  for (KeySequence& s : own) {
    // ^H and DEL stay Backspace (the grammar's), whatever key the entry
    // gives them: the erase key of a typed answer must erase.
    if (s.bytes.empty() || s.bytes == "\x08" || s.bytes == "\x7f") continue;
    bool taken = false;
    for (const KeySequence& kept : own_) taken = taken || kept.bytes == s.bytes;
    if (!taken) own_.push_back(std::move(s));
  }
}

bool KeyParser::BeginsOwnKey(const std::string& bytes) const {
  for (const KeySequence& s : own_)
    if (s.bytes.size() > bytes.size() && s.bytes.compare(0, bytes.size(), bytes) == 0) return true;
  return false;
}

void KeyParser::ResolveHeld() {
  const std::string held = std::move(held_);
  held_.clear();
  const KeySequence* best = nullptr;
  for (const KeySequence& s : own_)
    if (s.bytes.size() <= held.size() && held.compare(0, s.bytes.size(), s.bytes) == 0 &&
        (best == nullptr || s.bytes.size() > best->bytes.size()))
      best = &s;
  std::size_t from = 1;
  if (best != nullptr) {
    Emit(KeyEvent::Kind::Key, best->key);
    from = best->bytes.size();
  } else {
    Grammar(static_cast<std::uint8_t>(held[0]));
  }
  for (std::size_t i = from; i < held.size(); ++i) Feed(static_cast<std::uint8_t>(held[i]));
}

void KeyParser::BreakCharacter() {
  mb_ = std::mbstate_t{};
  mbPending_ = false;
  Emit(KeyEvent::Kind::Refused);
}

void KeyParser::Ground(std::uint8_t b) {
  if (mbPending_ && b < 0x80) BreakCharacter();  // a character broken off: refused, the new byte goes on
  if (b == kEsc) {
    state_ = State::Escape;
    return;
  }
  if (b < 0x80) return EmitChar(b);
  char32_t cp = 0;
  const bool wasPending = mbPending_;
  const int r = DecodeLocaleByte(b, mb_, cp);
  mbPending_ = r == -2;
  if (r == -2) return;
  if (r < 0 && wasPending) {  // the character before was broken off by this byte
    Emit(KeyEvent::Kind::Refused);
    return Ground(b);
  }
  const auto code = r < 0 ? std::nullopt : UnicodeToCp437(cp);
  if (code && *code >= 0x80)
    Emit(KeyEvent::Kind::Key, Key::Char(*code));
  else
    Emit(KeyEvent::Kind::Refused);  // no CP437 code, or one that only a control byte has
}

void KeyParser::Feed(std::uint8_t b) {
  if (state_ == State::Ground && mbPending_ && b < 0x80) BreakCharacter();
  if (state_ == State::Ground && !mbPending_ && !own_.empty()) {
    held_ += static_cast<char>(b);
    if (!BeginsOwnKey(held_)) ResolveHeld();
    return;
  }
  Grammar(b);
}

void KeyParser::Grammar(std::uint8_t b) {
  if (state_ == State::Csi || state_ == State::Ss3 || state_ == State::LinuxFKey ||
      (state_ == State::Escape && (b == '[' || b == 'O'))) {
    if (sequence_.size() < kSequenceKept)
      sequence_ += static_cast<char>(b);
    else
      sequenceCut_ = true;
  }
  switch (state_) {
    case State::Ground: return Ground(b);

    case State::Escape:
      if (b == '[') {
        state_ = State::Csi;
      } else if (b == 'O') {
        state_ = State::Ss3;
      } else {
        // Esc and the byte after it, however soon it came: Esc, then the
        // byte read anew (it may begin a key of its own).
        Reset();
        EmitChar(kEsc);
        Feed(b);
      }
      return;

    case State::Csi:
      if (IsParameter(b)) {
        if (intermediates_) malformed_ = true;
        if (params_.size() < kParamsKept)
          params_ += static_cast<char>(b);
        else
          paramsCut_ = true;
      } else if (IsIntermediate(b)) {
        intermediates_ = true;
      } else if (b == '[' && params_.empty() && !intermediates_) {
        state_ = State::LinuxFKey;  // the Linux console's F1 to F5: CSI [ A to E
      } else if (IsFinal(b)) {
        FinishCsi(b);
      } else {
        // A byte that has no place in a sequence breaks it off.
        Reset();
        EmitOther();
        Feed(b);
      }
      return;

    case State::LinuxFKey:
      Reset();
      EmitOther();
      if (!IsFinal(b)) Feed(b);
      return;

    case State::Ss3:
      if (IsParameter(b)) {
        if (params_.size() < kParamsKept)
          params_ += static_cast<char>(b);
        else
          paramsCut_ = true;
        return;
      }
      {
        const bool plain = params_.empty() && !paramsCut_;
        Reset();
        if (IsFinal(b)) {
          const auto key = plain ? LetterKey(b) : std::nullopt;
          Emit(KeyEvent::Kind::Key, key ? *key : Key::Other());
        } else {
          EmitOther();
          Feed(b);
        }
      }
      return;

    case State::Paste:
      if (paste_.size() < kPasteLimit + kPasteEndMarker.size())
        paste_ += static_cast<char>(b);
      else
        pasteCut_ = true;
      pasteTail_ += static_cast<char>(b);
      if (pasteTail_.size() > kPasteEndMarker.size()) pasteTail_.erase(0, 1);
      if (pasteTail_ == kPasteEndMarker) {
        if (!pasteCut_) paste_.resize(paste_.size() - kPasteEndMarker.size());
        if (paste_.size() > kPasteLimit) paste_.resize(kPasteLimit);
        FinishPaste();
      }
      return;
  }
}

int KeyParser::WaitMs() const {
  if (held_.size() > 1 || (state_ != State::Ground && state_ != State::Escape)) return kSequenceWaitMs;
  return loneEscWaitMs_;
}

void KeyParser::GiveBackSequence() {
  const std::string bytes = sequence_;
  const bool cut = sequenceCut_ || paramsCut_;
  Reset();
  if (cut) return EmitOther();
  EmitChar(kEsc);
  for (char c : bytes) Feed(static_cast<std::uint8_t>(c));
}

void KeyParser::Timeout() {
  // What is held has waited its time too: the longest own key it spells,
  // else its bytes by the grammar.
  while (!held_.empty()) ResolveHeld();
  if (mbPending_) BreakCharacter();
  switch (state_) {
    case State::Ground:
    case State::Paste: return;
    case State::Escape: Reset(); return EmitChar(kEsc);
    default:
      // Esc [ and Esc O begin like sequences, but one that has not ended in
      // its time was typed: Esc, then what followed it.
      return GiveBackSequence();
  }
}

int LoneEscWaitMs(const char* escdelay, int fallback) {
  if (escdelay == nullptr) return fallback;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(escdelay, &end, 0);
  if (end == escdelay || *end != '\0' || errno == ERANGE || value < 0 || value > INT_MAX) return fallback;
  return static_cast<int>(value);
}

}  // namespace fairlog
