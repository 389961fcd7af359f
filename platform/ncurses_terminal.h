#pragma once
// The real terminal, through ncursesw for output and our own key parser for
// input. Construction takes the terminal (raw mode, no flow control) and
// checks its size; destruction, on every way out, gives it back.
#include <stdexcept>
#include <string>

#include "platform/key_parser.h"
#include "platform/terminal.h"

namespace fairlog {

struct TerminalTooSmall : std::runtime_error {
  using std::runtime_error::runtime_error;
};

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
  void Suspend() override;
  void Resume() override;
  // Gives the terminal back now (idempotent).
  void Restore();

 private:
  void SetRawModes();
  void ApplyCursor(const ScreenBuffer& screen);
  bool HandleResize();

  KeyParser parser_;
  bool active_ = false;
  bool colours_ = false;
  int shownShape_ = -1;
  int shownVisibility_ = -1;
};

}  // namespace fairlog
