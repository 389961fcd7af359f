/*
 * Collects text and cursor changes in a screen buffer and shows them only on Flush, so several
 * writes reach the terminal as one update. WaitKey flushes before it waits and again after a
 * resize. Rows and columns count from 1.
 */
#include "platform/console.h"

#include <chrono>

namespace fairlog {

// Columns left of the screen are skipped but still counted: "ABCD" at column -1 shows only C and
// D, in columns 1 and 2, and leaves the cursor at 3.
void Console::Write(int row, int col, std::string_view text) {
  if (row < 1 || row > kRows) return;
  int c = col;
  for (char ch : text) {
    if (c > kCols) break;
    if (c >= 1) screen_.Set(row, c, Cell{static_cast<std::uint8_t>(ch), reverse_});
    ++c;
  }
  MoveCursor(row, c);
}

void Console::Clear() {
  screen_.ClearAll();
  MoveCursor(1, 1);
}

void Console::ScrollUp() { screen_.ScrollUp(); }

void Console::MoveCursor(int row, int col) {
  screen_.cursorRow = row < 1 ? 1 : row > kRows ? kRows : row;
  screen_.cursorCol = col < 1 ? 1 : col > kCols ? kCols : col;
}

void Console::SetCursorShape(int startLine, int endLine) {
  screen_.cursorStart = startLine;
  screen_.cursorEnd = endLine;
}

void Console::Flush() {
  terminal_.Present(screen_, fullRedraw_);
  fullRedraw_ = false;
  screen_.MarkClean();
}

std::optional<Key> Console::WaitKey(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  // Fixed once, so a refused key or a resize does not restart the wait. A negative timeout is
  // passed on unchanged and never counts down.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  Flush();
  for (;;) {
    int wait = timeoutMs;
    if (timeoutMs > 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
    TermEvent e = terminal_.ReadEvent(wait);
    switch (e.kind) {
      case TermEvent::Kind::Key:
        if (e.key == keys::CtrlC) throw QuitRequested();  // Ctrl-C ends the program cleanly
        return e.key;
      case TermEvent::Kind::Refused:
        terminal_.Bell();
        break;
      case TermEvent::Kind::Resize:
        fullRedraw_ = true;
        Flush();
        break;
      case TermEvent::Kind::Quit:
        throw QuitRequested();
      case TermEvent::Kind::Timeout:
        return std::nullopt;
    }
  }
}

}  // namespace fairlog
