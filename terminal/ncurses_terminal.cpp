#include "terminal/ncurses_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <thread>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include "system/crash_restore.h"
#include "system/files.h"
#include "system/signals.h"
#include "terminal/screen_buffer.h"
#include "terminal/terminfo_keys.h"

namespace fairlog {
namespace {

// A paste whose end marker has not come by then ends where it is.
constexpr auto kPasteWait = std::chrono::seconds(1);
constexpr short kReversePair = 2;
// DECSCUSR shapes, as terminfo's Ss takes them.
constexpr int kUsersShape = 0, kSteadyBlock = 2, kSteadyUnderline = 4;
constexpr const char* kTerminalsThatWork = "such as xterm-256color, tmux-256color, screen or linux";

bool WindowSize(int& rows, int& cols) {
  winsize ws{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0) return false;
  rows = ws.ws_row;
  cols = ws.ws_col;
  return true;
}

bool LargeEnough(int rows, int cols) { return rows >= ScreenBuffer::kRows && cols >= ScreenBuffer::kCols; }

// Asks the terminal emulator for 80x25 and waits up to a second for it.
bool EnsureSize(int& rows, int& cols) {
  if (!WindowSize(rows, cols)) return true;  // not a sizable terminal: let ncurses decide
  if (LargeEnough(rows, cols)) return true;
  std::fputs("\x1b[8;25;80t", stdout);
  std::fflush(stdout);
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    WindowSize(rows, cols);
    if (LargeEnough(rows, cols)) return true;
  }
  return false;
}

// Writes straight to the terminal, after ncurses has sent what it holds.
void Send(const std::string& bytes) { WriteEveryByte(STDOUT_FILENO, bytes.data(), bytes.size()); }

const char* Capability(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  return s == nullptr || s == reinterpret_cast<char*>(-1) ? nullptr : s;
}

std::string CapabilityText(const char* name) {
  const char* s = Capability(name);
  return s != nullptr ? s : "";
}

bool NoColourWanted() {
  const char* v = std::getenv("NO_COLOR");
  return v != nullptr && *v != '\0';
}

// Said when the program cannot start for the terminal's size: how to get
// one of 80x25 too, not only that this one is too small, by what a minimal
// system has (stty, not xterm's resize). tmux's window is its terminal less
// the status line, whatever its new-session -x and -y ask.
std::string TooSmallMessage(int cols, int rows) {
  return "The terminal must be at least 80 columns by 25 rows; it is " + std::to_string(cols) + " by " +
         std::to_string(rows) +
         ".\nMake the window larger: stty size shows its rows and columns. tmux takes a row\n"
         "for its status line: give it 80x26, or 80x25 with tmux set -g status off.";
}

TermEvent EventOf(TermEvent::Kind kind, Key key = {}) { return TermEvent{kind, key, {}, 0}; }

}  // namespace

std::string UnusableTerminal() {
  const char* needs = "it runs only in a terminal";
  if (!::isatty(STDIN_FILENO)) return std::string("standard input is not a terminal; ") + needs;
  if (!::isatty(STDOUT_FILENO)) return std::string("standard output is not a terminal; ") + needs;
  const char* term = std::getenv("TERM");
  const std::string wanted = std::string("; it needs a full-screen terminal, ") + kTerminalsThatWork;
  if (term == nullptr || *term == '\0') return "TERM is not set" + wanted;
  const std::string named = std::string("TERM=") + term;
  int error = 0;
  if (setupterm(term, STDOUT_FILENO, &error) != OK) {
    if (error == 1) return named + " is a hardcopy terminal" + wanted;
    if (error == 0) return named + " is not a terminal that terminfo knows" + wanted;
    return "no terminfo database was found for " + named;
  }
  const bool canPlace = CanPlaceCursor();
  del_curterm(cur_term);
  if (!canPlace) return named + " cannot place the cursor" + wanted;
  return "";
}

std::vector<std::string> SizeNotice(int cols, int rows) {
  const std::string text =
      "Fairlog needs 80x25; the terminal is now " + std::to_string(cols) + "x" + std::to_string(rows);
  std::vector<std::string> notice;
  if (cols <= 0 || rows <= 0) return notice;
  const auto width = static_cast<std::size_t>(cols);
  std::string line;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find(' ', from);
    if (to == std::string::npos) to = text.size();
    std::string word = text.substr(from, to - from).substr(0, width);
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      notice.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    from = to + 1;
  }
  if (!line.empty()) notice.push_back(line);
  if (notice.size() > static_cast<std::size_t>(rows)) notice.resize(static_cast<std::size_t>(rows));
  return notice;
}

NcursesTerminal::NcursesTerminal() {
  // The character set only: numbers are never written by the locale.
  std::setlocale(LC_CTYPE, "");
  int rows = 0, cols = 0;
  if (!EnsureSize(rows, cols)) {
    throw TerminalTooSmall(TooSmallMessage(cols, rows));
  }
  startModesKnown_ = ::tcgetattr(STDIN_FILENO, &startModes_) == 0;
  if (newterm(nullptr, stdout, stdin) == nullptr) throw std::runtime_error("cannot start the terminal");
  active_ = true;
  // Bracketed paste and the cursor's shape only where the terminal's entry
  // names them (BE and BD, Ss and Se): others would show the bytes.
  pasteOn_ = CapabilityText("BE");
  pasteOff_ = CapabilityText("BD");
  if (pasteOn_.empty() || pasteOff_.empty()) {
    pasteOn_.clear();
    pasteOff_.clear();
  }
  if (const char* ss = Capability("Ss")) {
    shapeBlock_ = tparm(const_cast<char*>(ss), kSteadyBlock, 0, 0, 0, 0, 0, 0, 0, 0);
    shapeUnderline_ = tparm(const_cast<char*>(ss), kSteadyUnderline, 0, 0, 0, 0, 0, 0, 0, 0);
    // The entry's own reset, then the shape the user has set up in the
    // terminal, which Se often is not (a steady block in many entries).
    shapeBack_ = CapabilityText("Se") + tparm(const_cast<char*>(ss), kUsersShape, 0, 0, 0, 0, 0, 0, 0, 0);
  }
  for (const char* name : {"sgr0", "cnorm", "rmcup"})
    if (const char* bytes = Capability(name)) crashBytes_ += bytes;
  crashBytes_ += pasteOff_;
  ArmCrash();
  if (LINES < ScreenBuffer::kRows || COLS < ScreenBuffer::kCols) {
    int r = LINES, c = COLS;
    Restore();
    throw TerminalTooSmall(TooSmallMessage(c, r));
  }
  SetRawModes();
  // ESCDELAY sets the wait after a lone Esc, as in every ncurses program.
  parser_ = KeyParser(TerminfoKeys(), LoneEscWaitMs(std::getenv("ESCDELAY")));
  scrollok(stdscr, FALSE);
  idlok(stdscr, FALSE);
  if (!NoColourWanted() && has_colors() && start_color() == OK) {
    // White on black is the colour pair 0 of every normal cell, so that
    // ncurses has no attribute to set back after each change it sends.
    colours_ = assume_default_colors(COLOR_WHITE, COLOR_BLACK) == OK &&
               init_pair(kReversePair, COLOR_BLACK, COLOR_WHITE) == OK;
  }
  const char* acsc = Capability("acsc");
  glyphs_ = std::make_unique<GlyphTable>(LocaleIsUtf8(), LocaleHas, acsc != nullptr ? acsc : "");
  curs_set(0);
  leaveok(stdscr, TRUE);
  shownVisibility_ = 0;
  refresh();
  Send(pasteOn_);
}

NcursesTerminal::~NcursesTerminal() { Restore(); }

void NcursesTerminal::SetRawModes() {
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  termios t{};
  if (::tcgetattr(STDIN_FILENO, &t) == 0) {
    t.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF | ICRNL | INLCR | IGNCR));
    t.c_lflag &= static_cast<tcflag_t>(~(IEXTEN | ISIG | ICANON | ECHO));
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &t);
  }
  def_prog_mode();
}

void NcursesTerminal::ArmCrash() {
  // Once the shape has been set, a crash gives it back too.
  if (startModesKnown_)
    ArmCrashRestore(STDIN_FILENO, startModes_, STDOUT_FILENO, crashBytes_ + (shapeSent_ ? shapeBack_ : ""));
}

void NcursesTerminal::GiveBack() {
  DisarmCrashRestore();
  curs_set(1);
  endwin();
  std::fflush(stdout);
  Send(pasteOff_);
  if (shapeSent_) Send(shapeBack_);
  shapeSent_ = false;
  shownShape_ = shownVisibility_ = -1;
}

void NcursesTerminal::TakeAgain() {
  reset_prog_mode();
  Send(pasteOn_);
  ArmCrash();
  clearok(curscr, TRUE);
}

void NcursesTerminal::Restore() {
  if (!active_) return;
  active_ = false;
  GiveBack();
}

void NcursesTerminal::Suspend() {
  if (active_) GiveBack();
}

void NcursesTerminal::Resume() {
  if (!active_) return;
  TakeAgain();
  FollowSize();
}

void NcursesTerminal::StopForShell() {
  GiveBack();
  StopProcess();
  TakeAgain();
  FollowSize();  // the terminal may have changed its size meanwhile
}

void NcursesTerminal::Present(const ScreenBuffer& screen, bool full) {
  if (tooSmall_) return;  // the notice stays; the screen comes back whole with the size
  if (full) clearok(curscr, TRUE);
  for (int r = 1; r <= ScreenBuffer::kRows; ++r) {
    if (!full && !screen.RowDirty(r)) continue;
    for (int c = 1; c <= ScreenBuffer::kCols; ++c) {
      const Cell& cell = screen.At(r, c);
      const Glyph& g = (*glyphs_)[cell.ch];
      attr_t attr = cell.reverse && !colours_ ? A_REVERSE : A_NORMAL;
      const short pair = cell.reverse && colours_ ? kReversePair : 0;
      wchar_t wc[2] = {L' ', 0};
      switch (g.kind) {
        case Glyph::Kind::Locale: wc[0] = static_cast<wchar_t>(g.character); break;
        case Glyph::Kind::Alternate: {
          const chtype acs = NCURSES_ACS(g.ascii);
          wc[0] = static_cast<wchar_t>(acs & A_CHARTEXT);
          attr |= static_cast<attr_t>(acs & A_ATTRIBUTES);
          break;
        }
        case Glyph::Kind::Ascii: wc[0] = static_cast<wchar_t>(g.ascii); break;
      }
      cchar_t cc;
      setcchar(&cc, wc, attr, pair, nullptr);
      // The bottom-right cell is written too; ncurses reports an error there
      // because it cannot wrap, but the character is placed.
      mvadd_wch(r - 1, c - 1, &cc);
    }
  }
  ApplyCursor(screen);
}

void NcursesTerminal::SetShape(int shape) {
  const std::string& bytes = shape == kSteadyBlock ? shapeBlock_ : shapeUnderline_;
  if (bytes.empty()) return;
  Send(bytes);
  if (!shapeSent_) {
    shapeSent_ = true;
    ArmCrash();
  }
}

void NcursesTerminal::ApplyCursor(const ScreenBuffer& screen) {
  // Visible is curs_set(1) on every terminal: the "very visible" 2 is, on
  // tmux and screen, only a sequence that does not undo the hiding.
  const int visibility = screen.cursorVisible ? 1 : 0;
  // A hidden cursor is left where the last change was, which saves moving
  // it back after every tick of the clock.
  leaveok(stdscr, screen.cursorVisible ? FALSE : TRUE);
  if (screen.cursorVisible) move(screen.cursorRow - 1, screen.cursorCol - 1);
  if (visibility != shownVisibility_) {
    curs_set(visibility);
    shownVisibility_ = visibility;
  }
  refresh();
  const int shape = screen.cursorStart <= 1 ? kSteadyBlock : kSteadyUnderline;
  if (screen.cursorVisible && shape != shownShape_) {
    SetShape(shape);
    shownShape_ = shape;
  }
}

void NcursesTerminal::ShowSizeNotice(int rows, int cols) {
  erase();
  const std::vector<std::string> notice = SizeNotice(cols, rows);
  const int top = (rows - static_cast<int>(notice.size())) / 2;
  for (std::size_t i = 0; i < notice.size(); ++i) {
    const int left = (cols - static_cast<int>(notice[i].size())) / 2;
    mvaddnstr(top + static_cast<int>(i), left, notice[i].c_str(), cols);
  }
  leaveok(stdscr, TRUE);
  curs_set(0);
  shownVisibility_ = 0;
  refresh();
}

bool NcursesTerminal::FollowSize() {
  int rows = 0, cols = 0;
  if (!WindowSize(rows, cols)) return false;
  resizeterm(rows, cols);
  const bool wasSmall = tooSmall_;
  tooSmall_ = !LargeEnough(rows, cols);
  if (tooSmall_)
    ShowSizeNotice(rows, cols);
  else if (wasSmall)
    erase();
  return !tooSmall_;
}

std::optional<TermEvent> NcursesTerminal::WhileTooSmall(KeyEvent& e) {
  // Ctrl-C still ends the program and Ctrl-Z still stops it; every other
  // key is discarded with the bell, so that no key typed blind acts.
  if (e.kind == KeyEvent::Kind::Key && e.key == keys::CtrlC) return EventOf(TermEvent::Kind::Key, e.key);
  if (e.kind == KeyEvent::Kind::Key && e.key == keys::CtrlZ && JobControl()) {
    StopForShell();
    return tooSmall_ ? std::nullopt : std::optional(EventOf(TermEvent::Kind::Resize));
  }
  Bell();
  return std::nullopt;
}

TermEvent NcursesTerminal::ReadEvent(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs > 0 ? timeoutMs : 0);
  for (;;) {
    if (const int sig = QuitSignal()) return TermEvent{TermEvent::Kind::Quit, {}, {}, sig};
    if (TakeResizeSignal() && FollowSize()) return EventOf(TermEvent::Kind::Resize);
    if (TakeStopSignal()) {
      StopForShell();
      if (!tooSmall_) return EventOf(TermEvent::Kind::Resize);
    }
    if (parser_.InPaste() && Clock::now() - pasteSince_ >= kPasteWait) parser_.EndPaste();
    if (parser_.HasEvent()) {
      KeyEvent k = parser_.Next();
      if (tooSmall_) {
        if (auto e = WhileTooSmall(k)) return *e;
        continue;
      }
      switch (k.kind) {
        case KeyEvent::Kind::Refused: return EventOf(TermEvent::Kind::Refused);
        case KeyEvent::Kind::Paste: return TermEvent{TermEvent::Kind::Paste, {}, std::move(k.text), 0};
        case KeyEvent::Kind::Key:
          if (k.key == keys::CtrlZ) {
            // Raw mode turns Ctrl-Z into a byte; the program stops itself,
            // where a shell can continue it.
            if (!JobControl()) return EventOf(TermEvent::Kind::Refused);
            StopForShell();
            if (!tooSmall_) return EventOf(TermEvent::Kind::Resize);
            continue;
          }
          return EventOf(TermEvent::Kind::Key, k.key);
      }
    }
    int wait = -1;
    if (timeoutMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait = left > 0 ? static_cast<int>(left) : 0;
    }
    if (parser_.InPaste()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(pasteSince_ + kPasteWait - Clock::now()).count() + 1;
      if (wait < 0 || left < wait) wait = static_cast<int>(left > 0 ? left : 0);
    } else if (parser_.Pending()) {
      wait = parser_.WaitMs();  // finish a key sequence first
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
    int n = ::poll(fds, SignalWakeFd() >= 0 ? 2 : 1, wait);
    if (n < 0) {
      if (errno == EINTR) continue;
      return EventOf(TermEvent::Kind::Quit);
    }
    if (n == 0) {
      if (parser_.InPaste()) {
        // The paste's own time is looked at above; the caller's may end first.
        if (timeoutMs >= 0 && Clock::now() >= deadline) return EventOf(TermEvent::Kind::Timeout);
        continue;
      }
      if (parser_.Pending()) {
        parser_.Timeout();
        continue;
      }
      return EventOf(TermEvent::Kind::Timeout);
    }
    if (fds[1].revents & POLLIN) DrainSignalWakeFd();
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      unsigned char buf[256];
      ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
      if (got <= 0) {
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return EventOf(TermEvent::Kind::Quit);  // the terminal went away
      }
      for (ssize_t i = 0; i < got; ++i) {
        const bool before = parser_.InPaste();
        parser_.Feed(buf[i]);
        if (!before && parser_.InPaste()) pasteSince_ = Clock::now();
      }
    }
  }
}

void NcursesTerminal::Bell() { beep(); }

void NcursesTerminal::Tone(int, int) {
  // The terminal has no tone generator; its bell stands for the tone and
  // does not hold up the screen.
  beep();
}

}  // namespace fairlog
