#pragma once
// The text console of the suite: 25 rows by 80 columns addressed from 1, CP437
// bytes, two colour pairs, a cursor with a shape, bell, tone and keys.
// Writes go to an in-memory screen; the terminal is brought up to date in one
// go whenever the program waits for a key or asks for it.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "terminal/key.h"
#include "terminal/screen_buffer.h"
#include "terminal/terminal.h"

namespace fairlog {

// Thrown out of a key wait when the operator or the system asks the program
// to end (Ctrl-C, SIGINT, SIGTERM, SIGHUP); the program unwinds and closes,
// and ends by the signal (Ctrl-C counts as SIGINT) so that its shell sees it.
struct QuitRequested : std::runtime_error {
  explicit QuitRequested(int sig) : std::runtime_error("quit requested"), signal(sig) {}
  int signal;
};

// Whether a key wait takes a bracketed paste. Only text entries do; every
// other wait answers a paste with the bell alone.
enum class PasteUse { Refuse, Take };

// What a paste types into a text entry: its text up to the first line end
// (CR, LF or CR LF); a paste never ends an entry. cut: something came after
// that line end and is dropped.
struct PastedLine {
  std::string text;
  bool cut = false;
};
PastedLine FirstLineOf(std::string_view paste);

class Console {
 public:
  static constexpr int kRows = ScreenBuffer::kRows;
  static constexpr int kCols = ScreenBuffer::kCols;

  explicit Console(Terminal& terminal) : terminal_(terminal) {}

  // Writes text from (row, col) in the current colours; the part beyond column
  // 80 is cut. The cursor ends after the text.
  void Write(int row, int col, std::string_view text);
  void SetReverse(bool reverse) { reverse_ = reverse; }
  void Clear();
  void ScrollUp();

  void MoveCursor(int row, int col);
  void ShowCursor(bool visible) { screen_.cursorVisible = visible; }
  void SetCursorShape(int startLine, int endLine);
  int CursorRow() const { return screen_.cursorRow; }
  int CursorCol() const { return screen_.cursorCol; }

  void Bell() { terminal_.Bell(); }
  void Tone(int hertz, int ticks) { terminal_.Tone(hertz, ticks); }

  std::optional<Key> PollKey() { return WaitKey(0); }
  // Waits up to timeoutMs (-1: without limit). Resizes only repaint. With
  // PasteUse::Take a paste comes back as Key::Paste() and its text is Pasted().
  std::optional<Key> WaitKey(int timeoutMs, PasteUse pastes = PasteUse::Refuse);
  const std::string& Pasted() const { return pasted_; }
  // Shows what was written so far (progress messages before long work).
  void Flush();

  const ScreenBuffer& Screen() const { return screen_; }
  std::string RowText(int row) const { return screen_.RowText(row); }

 private:
  Terminal& terminal_;
  ScreenBuffer screen_;
  bool reverse_ = false;
  bool fullRedraw_ = true;
  std::string pasted_;
};

}  // namespace fairlog
