#pragma once
// Runs the real programs in tmux at 80x25 in a temporary league folder: its
// own server socket, no status line, a UTF-8 locale, TERM=tmux-256color (the
// entry of the terminal that tmux is). Tests type keys and wait
// for the screen to show what they expect (polling, never fixed sleeps).
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace fairlog::test {

class TmuxSession {
 public:
  // Makes a fresh league folder; nothing runs until Start.
  TmuxSession();
  // Runs in the league folder given (another session's, a mount), which it
  // leaves in place.
  explicit TmuxSession(const std::string& leagueFolder);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  const std::string& Folder() const { return folder_; }
  // The server's socket file, removed with the session.
  const std::string& Socket() const { return socket_; }
  std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

  // Starts a program of build/bin in the league folder, with extra
  // environment settings such as "FAIRLOG_PRINTER=/tmp/x".
  void Start(const std::string& program, const std::vector<std::string>& env = {}, int columns = 80, int rows = 25);
  // Starts the program at a full path instead.
  void StartPath(const std::string& path, const std::vector<std::string>& env = {}, int columns = 80, int rows = 25);
  // How else a program may be started.
  struct Launch {
    std::vector<std::string> args;  // its command line after its name
    std::vector<std::string> env;
    std::string folder;   // where it starts; empty: the league folder
    bool linger = false;  // the pane stays open after the program has ended, as it left the terminal
  };
  // program: one of build/bin, or a full path.
  void StartWith(const std::string& program, const Launch& launch);
  // An interactive shell with job control in the pane, its prompt "$ ",
  // build/bin first on its PATH; programs are then typed at it.
  void StartShell(const std::vector<std::string>& env = {});
  // Keys in tmux send-keys notation (each argument one key or a literal text).
  void Keys(const std::vector<std::string>& keys);
  // Resizes the window, as an operator dragging the terminal would.
  void Resize(int columns, int rows);
  // Literal text, sent as typed.
  void Type(const std::string& text);
  // Two literal texts, the second `gap` after the first, timed by the tmux
  // server itself (a slow line between a terminal and the program), so that
  // the start of a tmux client under load does not widen the gap.
  void TypeApart(const std::string& first, std::chrono::milliseconds gap, const std::string& second);
  // Pastes text as a terminal does, between the bracketed-paste markers
  // when the program has asked for them.
  void Paste(const std::string& text);

  // Every byte the pane's programs have written to the terminal so far.
  std::string Output() const;
  // How many times the bell has been rung so far.
  int Bells() const;
  // Waits until the bell has rung `count` times in all; false on timeout.
  bool WaitForBells(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
  bool CursorVisible() const;
  // The cursor's row and column, from 1.
  std::pair<int, int> Cursor() const;

  // The pane's rows as UTF-8 text (25 lines).
  std::vector<std::string> Screen() const;
  std::string ScreenText() const;
  // The rows with tmux's escape sequences for their colours and attributes;
  // a character of the alternate set stands between SO and SI (\x0e, \x0f).
  std::vector<std::string> StyledScreen() const;
  // The visible rows and what scrolled off above them, joined without line ends.
  std::string AllText() const;
  // Waits until the screen contains text; false on timeout.
  bool WaitFor(const std::string& text, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Waits until the program in the pane has ended; false on timeout.
  bool WaitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  // Process id of the program now running in the pane (0 when none).
  int PanePid() const;
  // Process id of the pane's own process: the launcher, or the shell.
  int PaneProcess() const;
  bool Alive() const;
  // Whether the program has rung the terminal's bell since it started.
  bool BellRang() const;
  // The exit status of the pane's program once it has ended, as a shell
  // shows it (128 + the signal for one that ended it); -1 before.
  int ExitStatus() const;
  // The signal that ended the pane's program; 0 when it ended by itself.
  int EndingSignal() const;

  // A tmux format of the pane, such as "#{alternate_on}".
  std::string PaneFormat(const std::string& format) const;
  // The status the launcher recorded, waiting for it up to timeout (a
  // lingering pane stays alive after its program); -1 when none came.
  int RecordedStatus(std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  static std::string BinDir();

 private:
  std::string Tmux(const std::string& args) const;
  std::string root_;  // holds all of the session's files
  std::string socket_;
  std::string folder_;
  std::string config_;
  std::string record_;  // where the launcher records the program's pid and status
  std::string output_;  // where the pane's output is kept
  void Open(const std::string& folder, const std::string& command, int columns, int rows);
  bool started_ = false;
};

// Reads a whole file (empty when missing).
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace fairlog::test
