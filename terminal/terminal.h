#pragma once
// The narrow interface between the console and a real or scripted device.
#include <string>

#include "system/program_start.h"
#include "terminal/key.h"

namespace fairlog {

class ScreenBuffer;

struct TermEvent {
  // Resize: what the terminal showed is gone (a new size, a return from a
  // suspension) and the whole screen must be presented again.
  enum class Kind { Key, Refused, Paste, Resize, Quit, Timeout };
  Kind kind = Kind::Timeout;
  fairlog::Key key;
  std::string text;  // a paste's text, CP437
  int signal = 0;    // Quit: the signal that asks the program to end
};

class Terminal : public ScreenOwner {
 public:
  virtual ~Terminal() = default;
  // Shows the rows the buffer marks as changed (all rows when full is set).
  virtual void Present(const ScreenBuffer& screen, bool full) = 0;
  // Waits up to timeoutMs for an event; -1 waits without limit, 0 only polls.
  virtual TermEvent ReadEvent(int timeoutMs) = 0;
  virtual void Bell() = 0;
  virtual void Tone(int hertz, int ticks) = 0;
  // Suspend and Resume (from ScreenOwner) give the terminal back before
  // another program takes it, and take it again.
};

}  // namespace fairlog
