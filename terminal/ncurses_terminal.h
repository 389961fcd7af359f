#pragma once
// The real terminal, through ncursesw for output and our own key parser for
// input. Construction takes the terminal (raw mode, no flow control,
// bracketed paste where its terminfo entry has it) and checks its size;
// destruction, on every way out, gives it back as it was found, the
// cursor's shape included.
#include <termios.h>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "terminal/charset.h"
#include "terminal/key_parser.h"
#include "terminal/terminal.h"

namespace fairlog {

struct TerminalTooSmall : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Why the program cannot run on its standard input and output: one of them
// is not a terminal, or TERM is unset, unknown to terminfo, or names a
// terminal that cannot place the cursor. Empty when it can. Looked at before
// anything else is done, so that no file is touched in vain.
std::string UnusableTerminal();

// The notice shown while the terminal is smaller than 80x25, in lines that
// fit cols x rows (cut where even one word does not).
std::vector<std::string> SizeNotice(int cols, int rows);

class NcursesTerminal : public Terminal {
 public:
  NcursesTerminal();
  ~NcursesTerminal() override;
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  void Present(const ScreenBuffer& screen, bool full) override;
  TermEvent ReadEvent(int timeoutMs) override;
  void Bell() override;
  void Tone(int hertz, int ticks) override;
  // Before another program takes the terminal, and after it could not.
  void Suspend() override;
  void Resume() override;
  // Gives the terminal back now (idempotent).
  void Restore();

 private:
  using Clock = std::chrono::steady_clock;

  void SetRawModes();
  // Our modes off, the user's cursor back, ncurses ended; and the reverse.
  void GiveBack();
  void TakeAgain();
  // Ctrl-Z or a SIGTSTP: the terminal given back, the process stopped, and
  // everything taken again once the shell continues it.
  void StopForShell();
  // Follows the terminal's size; true when the screen must be presented
  // again (it is back at 80x25 or more).
  bool FollowSize();
  void ShowSizeNotice(int rows, int cols);
  void ApplyCursor(const ScreenBuffer& screen);
  void SetShape(int shape);
  // A key or paste that came while the terminal is too small: it does not
  // reach the program.
  std::optional<TermEvent> WhileTooSmall(KeyEvent& e);

  // What a crash gives back: the modes found at start, and the bytes that
  // end the attributes, show the cursor, leave the full screen, end
  // bracketed paste and, once it was set, give the cursor's shape back.
  void ArmCrash();
  termios startModes_{};
  bool startModesKnown_ = false;
  std::string crashBytes_;
  // From the terminal's entry; empty where it has none.
  std::string pasteOn_, pasteOff_;
  std::string shapeBlock_, shapeUnderline_, shapeBack_;

  KeyParser parser_;
  std::unique_ptr<GlyphTable> glyphs_;
  bool active_ = false;
  bool colours_ = false;
  bool tooSmall_ = false;
  bool shapeSent_ = false;  // the cursor's shape was set: it is given back on leaving
  int shownShape_ = -1;
  int shownVisibility_ = -1;
  Clock::time_point pasteSince_;
};

}  // namespace fairlog
