/*
 * Shows the 80 by 25 screen buffer through ncurses and reads keys straight from standard input.
 * Present copies the changed rows and then sets the cursor. ReadEvent polls the input and the
 * signal descriptor, feeds the bytes to parser_ and returns one event per call. The constructor
 * takes the terminal over and Restore gives it back; Suspend and Resume lend it out in between.
 * active_ tells whether there is anything to give back, and shownShape_ and shownVisibility_
 * remember the cursor last set, so unchanged settings are not sent again.
 */
#include "platform/ncurses_terminal.h"

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

// Must stand before the curses header, which declares wide-character calls such as mvadd_wch only
// when this is set.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include "platform/screen_buffer.h"
#include "platform/signals.h"
#include "text/cp437.h"

namespace fairlog {
namespace {

constexpr int kEscWaitMs = 50;

bool WindowSize(int& rows, int& cols) {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0) return false;
  rows = ws.ws_row;
  cols = ws.ws_col;
  return true;
}

// Asks the terminal emulator for 80x25 and waits up to a second for it.
bool EnsureSize(int& rows, int& cols) {
  if (!WindowSize(rows, cols)) return true;  // not a sizable terminal: let ncurses decide
  if (rows >= ScreenBuffer::kRows && cols >= ScreenBuffer::kCols) return true;
  std::fputs("\x1b[8;25;80t", stdout);
  std::fflush(stdout);
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The result can be ignored: on failure rows and cols keep their last values.
    WindowSize(rows, cols);
    if (rows >= ScreenBuffer::kRows && cols >= ScreenBuffer::kCols) return true;
  }
  return false;
}

void EnsureUtf8Locale() {
  std::setlocale(LC_ALL, "");
  // Without a UTF-8 character set ncurses could not write the line-drawing and accented
  // characters. Only the character type is replaced; the other locale settings stay the user's.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

NcursesTerminal::NcursesTerminal() {
  EnsureUtf8Locale();
  int rows = 0, cols = 0;
  if (!EnsureSize(rows, cols)) {
    throw TerminalTooSmall("The terminal must be at least 80 columns by 25 rows; it is " +
                           std::to_string(cols) + " by " + std::to_string(rows) + ".");
  }
  if (::initscr() == nullptr) throw std::runtime_error("cannot start the terminal");
  // Set before the size check below, since Restore does nothing while it is false.
  active_ = true;
  // Covers the case where WindowSize had no answer and EnsureSize let the terminal pass.
  if (LINES < ScreenBuffer::kRows || COLS < ScreenBuffer::kCols) {
    int r = LINES, c = COLS;
    // The destructor does not run for an object whose constructor throws, so the terminal has to
    // be given back here.
    Restore();
    throw TerminalTooSmall("The terminal must be at least 80 columns by 25 rows; it is " +
                           std::to_string(c) + " by " + std::to_string(r) + ".");
  }
  SetRawModes();
  scrollok(stdscr, FALSE);
  idlok(stdscr, FALSE);
  if (has_colors() && start_color() == OK) {
    colours_ = true;
    init_pair(1, COLOR_WHITE, COLOR_BLACK);
    init_pair(2, COLOR_BLACK, COLOR_WHITE);
  }
  curs_set(0);
  shownVisibility_ = 0;
}

NcursesTerminal::~NcursesTerminal() { Restore(); }

void NcursesTerminal::SetRawModes() {
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  termios t{};
  if (::tcgetattr(STDIN_FILENO, &t) == 0) {
    // With ICRNL off Enter arrives as 13, not 10; with ISIG off Ctrl-C arrives as byte 3, which
    // Console::WaitKey turns into a quit.
    t.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | ICRNL | INLCR | IGNCR));
    t.c_lflag &= static_cast<tcflag_t>(~(IEXTEN | ISIG | ICANON | ECHO));
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &t);
  }
  // Saves these modes, the tcsetattr changes included, as the ones reset_prog_mode brings back in
  // Resume.
  def_prog_mode();
}

void NcursesTerminal::Restore() {
  if (!active_) return;
  // Cleared at once, so a second call, such as the destructor's, does nothing.
  active_ = false;
  const char* se = tigetstr(const_cast<char*>("Se"));
  // tigetstr gives null for a missing capability and -1 for a name that is not a string
  // capability; neither may go to putp.
  if (se != nullptr && se != reinterpret_cast<char*>(-1)) putp(se);
  curs_set(1);
  endwin();
  std::fflush(stdout);
}

void NcursesTerminal::Suspend() {
  if (!active_) return;
  const char* se = tigetstr(const_cast<char*>("Se"));
  if (se != nullptr && se != reinterpret_cast<char*>(-1)) putp(se);
  endwin();
  std::fflush(stdout);
  // -1 matches no real shape or visibility, so the next ApplyCursor does not take the cursor as
  // already set. active_ stays true, which Resume relies on.
  shownShape_ = shownVisibility_ = -1;
}

void NcursesTerminal::Resume() {
  if (!active_) return;
  reset_prog_mode();
  // Something else may have drawn on the terminal meanwhile, so the whole screen is repainted, not
  // just the differences.
  clearok(curscr, TRUE);
  refresh();
}

void NcursesTerminal::Present(const ScreenBuffer& screen, bool full) {
  if (full) clearok(curscr, TRUE);
  for (int r = 1; r <= ScreenBuffer::kRows; ++r) {
    if (!full && !screen.RowDirty(r)) continue;
    for (int c = 1; c <= ScreenBuffer::kCols; ++c) {
      const Cell& cell = screen.At(r, c);
      wchar_t wc[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), 0};
      // With colours, pair 2 already swaps black and white; A_REVERSE on top would swap them back.
      attr_t attr = cell.reverse ? (colours_ ? A_NORMAL : A_REVERSE) : A_NORMAL;
      short pair = colours_ ? (cell.reverse ? 2 : 1) : 0;
      cchar_t cc;
      setcchar(&cc, wc, attr, pair, nullptr);
      // The bottom-right cell is written too; ncurses reports an error there
      // because it cannot wrap, but the character is placed.
      mvadd_wch(r - 1, c - 1, &cc);
    }
  }
  ApplyCursor(screen);
}

void NcursesTerminal::ApplyCursor(const ScreenBuffer& screen) {
  const bool block = screen.cursorStart <= 1;
  const int visibility = screen.cursorVisible ? (block ? 2 : 1) : 0;
  // The buffer counts from 1 and ncurses from 0. The move must come before refresh, which places
  // the real cursor.
  if (screen.cursorVisible) move(screen.cursorRow - 1, screen.cursorCol - 1);
  if (visibility != shownVisibility_) {
    curs_set(visibility);
    shownVisibility_ = visibility;
  }
  refresh();
  const int shape = block ? 2 : 4;  // steady block, steady underline
  if (screen.cursorVisible && shape != shownShape_) {
    const char* ss = tigetstr(const_cast<char*>("Ss"));
    if (ss != nullptr && ss != reinterpret_cast<char*>(-1)) {
      putp(tparm(const_cast<char*>(ss), shape, 0, 0, 0, 0, 0, 0, 0, 0));
      std::fflush(stdout);
    }
    shownShape_ = shape;
  }
}

bool NcursesTerminal::HandleResize() {
  if (!TakeResizeSignal()) return false;
  int rows = 0, cols = 0;
  // True is returned even when the size cannot be read, so the caller still hears of the resize
  // and can redraw.
  if (WindowSize(rows, cols)) resizeterm(rows, cols);
  return true;
}

TermEvent NcursesTerminal::ReadEvent(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  // Worked out once, so interruptions and partial key sequences do not restart the caller's wait.
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
  for (;;) {
    // Checked on each pass and ahead of queued keys, so a signal that wakes or interrupts poll is
    // noticed before more typing is handed out.
    if (QuitSignalled()) return {TermEvent::Kind::Quit, {}, {}};
    if (HandleResize()) return {TermEvent::Kind::Resize, {}, {}};
    if (parser_.HasEvent()) {
      KeyEvent k = parser_.Next();
      if (k.kind == KeyEvent::Kind::Refused) return {TermEvent::Kind::Refused, {}, {}};
      if (k.kind == KeyEvent::Kind::Paste) return {TermEvent::Kind::Paste, {}, std::move(k.text)};
      return {TermEvent::Kind::Key, k.key, {}};
    }
    int wait = -1;
    if (timeoutMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
    // Together these two lines make the wait exactly 50 ms while bytes are pending, whether the
    // caller asked for -1, 0 or 500.
    if (parser_.Pending() && (wait < kEscWaitMs)) wait = kEscWaitMs;  // finish a key sequence first
    if (parser_.Pending() && wait > kEscWaitMs) wait = kEscWaitMs;
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
    // Without a wake descriptor only the first entry is polled, and fds[1].revents keeps its 0.
    int n = ::poll(fds, SignalWakeFd() >= 0 ? 2 : 1, wait);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {TermEvent::Kind::Quit, {}, {}};
    }
    if (n == 0) {
      if (parser_.Pending()) {
        // What Timeout emits is picked up by HasEvent on the next pass.
        parser_.Timeout();
        continue;
      }
      return {TermEvent::Kind::Timeout, {}, {}};
    }
    if (fds[1].revents & POLLIN) DrainSignalWakeFd();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      unsigned char buf[256];
      ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
      if (got <= 0) {
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return {TermEvent::Kind::Quit, {}, {}};  // the terminal went away
      }
      // The whole read is fed before an event is returned; further keys stay queued in parser_ for
      // later calls.
      for (ssize_t i = 0; i < got; ++i) parser_.Feed(buf[i]);
    }
  }
}

void NcursesTerminal::Bell() {
  beep();
}

void NcursesTerminal::Tone(int, int) {
  // The terminal has no tone generator; its bell stands for the tone and
  // does not hold up the screen.
  beep();
}

}  // namespace fairlog
