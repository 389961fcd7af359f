/*
 * Draws into a screen buffer and waits for keys. Write, Clear and the cursor calls change just
 * that buffer; Flush hands it to the terminal, and WaitKey flushes before it waits, so what was
 * drawn is presented by then. A request to quit leaves WaitKey as a QuitRequested exception.
 */
#include "terminal/console.h"

#include <chrono>
#include <csignal>

namespace fairlog {

void Console::Write(int row, int col, std::string_view text) {
  if (row < 1 || row > kRows) return;
  int c = col;
  for (char ch : text) {
    if (c > kCols) break;
    // Columns left of 1 are counted but not drawn: "ABCD" at column -1 puts C in column 1 and D in
    // column 2.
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

PastedLine FirstLineOf(std::string_view paste) {
  const auto end = paste.find_first_of("\r\n");
  if (end == std::string_view::npos) return {std::string(paste), false};
  std::size_t rest = end + 1;
  // CR LF counts as one line end: "AB" CR LF has nothing after it, while "AB" CR LF "CD" has more.
  if (paste[end] == '\r' && rest < paste.size() && paste[rest] == '\n') ++rest;
  return {std::string(paste.substr(0, end)), rest < paste.size()};
}

std::optional<Key> Console::WaitKey(int timeoutMs, PasteUse pastes) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  Flush();
  for (;;) {
    int wait = timeoutMs;
    // The time left is worked out anew each round, so that resizes and refused keys do not stretch
    // the total. A timeout of 0 or below goes to ReadEvent as it is.
    if (timeoutMs > 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
    TermEvent e = terminal_.ReadEvent(wait);
    switch (e.kind) {
      case TermEvent::Kind::Key:
        if (e.key == keys::CtrlC) throw QuitRequested(SIGINT);  // Ctrl-C ends the program cleanly
        return e.key;
      case TermEvent::Kind::Refused: terminal_.Bell(); break;
      case TermEvent::Kind::Paste:
        if (pastes == PasteUse::Take) {
          pasted_ = std::move(e.text);
          return Key::Paste();
        }
        terminal_.Bell();
        break;
      case TermEvent::Kind::Resize:
        fullRedraw_ = true;
        Flush();
        break;
      case TermEvent::Kind::Quit:
        throw QuitRequested(e.signal != 0 ? e.signal : SIGHUP);  // no signal: the terminal hung up
      case TermEvent::Kind::Timeout: return std::nullopt;
    }
  }
}

}  // namespace fairlog
