/*
 * Drives a program in a detached tmux pane by running tmux client commands through the shell. The
 * constructor lays out a private folder with the socket, the configuration and the record files;
 * one of the Start methods then opens the pane, after which keys go in and the screen is captured
 * back. How a program ended is read from files that the launcher writes next to record_, not from
 * tmux. The waiting methods poll until a deadline. The destructor stops the server before it
 * removes the folder.
 */
#include "support/tmux_harness.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fairlog::test {
namespace {

// Also used twice over on one text, when a command line is itself an argument of another command.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) {
    if (c == '\'')
      q += "'\\''";
    else
      q += c;
  }
  return q + "'";
}

// Returns only after the command has ended, so one tmux request is finished before the next is
// sent. A command that cannot be started gives an empty string.
std::string Run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  ::pclose(p);
  return out;
}

bool AwaitFile(const std::string& path, std::chrono::milliseconds wait) {
  const auto end = std::chrono::steady_clock::now() + wait;
  // The file is looked for before the clock is, so one that already exists counts even with a wait
  // of zero.
  while (::access(path.c_str(), F_OK) != 0) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace

std::string TmuxSession::BinDir() { return FAIRLOG_BIN_DIR; }

TmuxSession::TmuxSession() : TmuxSession(std::string()) {}

TmuxSession::TmuxSession(const std::string& leagueFolder) {
  // mkdtemp writes the name it chose over the X's, hence an array that can be changed and not a
  // string literal.
  char tmpl[] = "/tmp/fairlog-e2e-XXXXXX";
  if (::mkdtemp(tmpl) == nullptr) throw std::runtime_error("mkdtemp failed");
  // Everything of the session lives in one folder that goes with it: the
  // league folder (unless it shares another's), tmux's socket (tmux never
  // removes its socket file when the server ends) and the launcher's
  // records, which the launcher may still write after the server is gone;
  // in a removed folder it cannot.
  root_ = tmpl;
  folder_ = leagueFolder.empty() ? root_ + "/league" : leagueFolder;
  // Only a folder of the session's own is made here. One that was given must exist already, and it
  // stays outside root_ so that the destructor does not take it along.
  if (leagueFolder.empty() && ::mkdir(folder_.c_str(), 0700) != 0) throw std::runtime_error("mkdir failed");
  socket_ = root_ + "/tmux.sock";
  config_ = root_ + "/tmux.conf";
  record_ = root_ + "/exit";
  output_ = root_ + "/pane.out";
  // remain-on-exit keeps the dead pane and its last screen, which Screen and Alive still ask for
  // after the program has ended. Without a status line all rows belong to the program. The history
  // limit bounds how far back AllText can see.
  WriteFile(config_, "set -g status off\nset -g remain-on-exit on\nset -g history-limit 1000\n");
}

// A session that ran only StartShell has started_ false: no launcher runs there, so waiting for
// its record would just cost the five seconds.
TmuxSession::~TmuxSession() {
  Tmux("kill-server");
  // The launcher records how its program ended, which it learns only once
  // the program has gone with the pane; the folder goes after that.
  if (started_) AwaitFile(record_, std::chrono::seconds(5));
  Run("rm -rf " + Quote(root_));
}

// Errors are discarded, so a request that fails, for instance because the server is gone, reads as
// an empty answer. The queries below are written with that in mind.
std::string TmuxSession::Tmux(const std::string& args) const {
  return Run("tmux -S " + Quote(socket_) + " -f " + Quote(config_) + " " + args + " 2>/dev/null");
}

void TmuxSession::Start(const std::string& program, const std::vector<std::string>& env, int columns, int rows) {
  StartPath(BinDir() + "/" + program, env, columns, rows);
}

void TmuxSession::StartPath(const std::string& path, const std::vector<std::string>& env, int columns, int rows) {
  std::string command = "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color";
  // These follow the fixed settings, and env lets the later of two assignments win, so a test can
  // replace TERM or the locale.
  for (const auto& e : env) command += " " + Quote(e);
  // The launcher takes the record file first and the program after it.
  command += " " + Quote(BinDir() + "/fairlog_launcher") + " " + Quote(record_) + " " + Quote(path);
  Open(folder_, command, columns, rows);
  started_ = true;
}

void TmuxSession::StartWith(const std::string& program, const Launch& launch) {
  std::string command = "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color";
  for (const auto& e : launch.env) command += " " + Quote(e);
  const std::string path = program[0] == '/' ? program : BinDir() + "/" + program;
  // --linger has to stand before the record file; the program's own arguments come last.
  command += " " + Quote(BinDir() + "/fairlog_launcher") + (launch.linger ? " --linger " : " ") + Quote(record_) + " " +
             Quote(path);
  for (const auto& a : launch.args) command += " " + Quote(a);
  Open(launch.folder.empty() ? folder_ : launch.folder, command, 80, 25);
  started_ = true;
}

void TmuxSession::StartShell(const std::vector<std::string>& env) {
  // Its history goes with the session, not into the user's.
  std::string command =
      "env LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color PS1='$ ' PATH=" + Quote(BinDir() + ":/usr/bin:/bin") +
      " HISTFILE=" + Quote(root_ + "/history");
  for (const auto& e : env) command += " " + Quote(e);
  // Without the start-up files the user's own settings cannot replace the prompt and PATH given
  // above.
  command += " bash --norc --noprofile -i";
  Open(folder_, command, 80, 25);
}

// The pane starts with a placeholder, so that its output is recorded from
// the program's first byte on: the pipe stays with the pane when the
// program takes the placeholder's place.
void TmuxSession::Open(const std::string& folder, const std::string& command, int columns, int rows) {
  // No client is attached to lend the window a size, so it is given here. cat prints nothing while
  // it waits for input.
  Tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " -c " + Quote(folder) +
       " cat");
  // Quoted twice, as two shells read it: the one that Run starts and the one in which tmux runs
  // the pipe.
  Tmux("pipe-pane -o -t 0 " + Quote("cat >> " + Quote(output_)));
  // -k ends the placeholder, which would otherwise still occupy the pane.
  Tmux("respawn-pane -k -t 0 -c " + Quote(folder) + " " + Quote(command));
}

// Each element is an argument of its own, so Enter presses that key; Type sends the same word as
// five letters because of its -l.
void TmuxSession::Keys(const std::vector<std::string>& keys) {
  std::string args;
  for (const auto& k : keys) args += " " + Quote(k);
  Tmux("send-keys -t 0" + args);
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux("resize-window -t 0 -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

void TmuxSession::Type(const std::string& text) { Tmux("send-keys -t 0 -l " + Quote(text)); }

void TmuxSession::TypeApart(const std::string& first, std::chrono::milliseconds gap, const std::string& second) {
  char seconds[32];
  // sleep takes seconds: a gap of 250 ms becomes 0.250.
  std::snprintf(seconds, sizeof seconds, "%.3f", static_cast<double>(gap.count()) / 1000.0);
  // run-shell without -b holds the server's command queue until it ends.
  Tmux("send-keys -t 0 -l " + Quote(first) + " \\; run-shell " + Quote(std::string("sleep ") + seconds) +
       " \\; send-keys -t 0 -l " + Quote(second));
}

void TmuxSession::Paste(const std::string& text) {
  // The -- keeps a text that begins with a dash from being read as an option.
  Tmux("set-buffer -b fairlog -- " + Quote(text));
  // -r sends line feeds as they are, where tmux would otherwise turn them into carriage returns.
  Tmux("paste-buffer -p -r -b fairlog -t 0");
}

std::string TmuxSession::Output() const { return ReadFile(output_); }

// Counts in the recorded stream, as tmux's own flag tells only whether a bell rang and not how
// often.
int TmuxSession::Bells() const {
  const std::string out = Output();
  return static_cast<int>(std::count(out.begin(), out.end(), '\a'));
}

bool TmuxSession::WaitForBells(int count, std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  do {
    if (Bells() >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

bool TmuxSession::CursorVisible() const { return Tmux("display -p -t 0 '#{cursor_flag}'").rfind("1", 0) == 0; }

std::pair<int, int> TmuxSession::Cursor() const {
  std::istringstream in(Tmux("display -p -t 0 '#{cursor_y} #{cursor_x}'"));
  int row = -1, col = -1;
  in >> row >> col;
  // tmux counts from 0. An empty answer leaves both at -1 and so gives 0, 0, which is no place on
  // the screen.
  return {row + 1, col + 1};
}

// Padded to at least 25 entries, even when tmux answers nothing, so a test may index any row of
// the standard size. A taller pane can give more.
std::vector<std::string> TmuxSession::Screen() const {
  std::vector<std::string> rows;
  std::istringstream in(Tmux("capture-pane -p -t 0"));
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  while (rows.size() < 25) rows.emplace_back();
  return rows;
}

std::vector<std::string> TmuxSession::StyledScreen() const {
  std::vector<std::string> rows;
  std::istringstream in(Tmux("capture-pane -p -e -t 0"));
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  while (rows.size() < 25) rows.emplace_back();
  return rows;
}

// Each row ends in a line feed, so WaitFor does not find a text that wraps from one row to the
// next; AllText is the one to search for that.
std::string TmuxSession::ScreenText() const {
  std::string all;
  for (const auto& r : Screen()) all += r + "\n";
  return all;
}

std::string TmuxSession::AllText() const {
  std::string all;
  // -S - starts at the oldest line of the history, and -J joins wrapped lines and keeps their
  // trailing blanks, so words do not run together at a wrap.
  std::istringstream in(Tmux("capture-pane -p -J -S - -t 0"));
  for (std::string line; std::getline(in, line);) all += line;
  return all;
}

bool TmuxSession::WaitFor(const std::string& text, std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  do {
    if (ScreenText().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// An empty answer counts as not alive, so WaitForExit also ends when the server itself has gone.
bool TmuxSession::Alive() const { return Tmux("display -p -t 0 '#{pane_dead}'").rfind("0", 0) == 0; }

// No client is attached, so tmux keeps the window's bell flag once set.
bool TmuxSession::BellRang() const { return Tmux("display -p -t 0 '#{window_bell_flag}'").rfind("1", 0) == 0; }

bool TmuxSession::WaitForExit(std::chrono::milliseconds timeout) const {
  const auto end = std::chrono::steady_clock::now() + timeout;
  do {
    if (!Alive()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

namespace {

// A number the launcher writes once it knows it; -1 when it has not come
// within the wait.
int AwaitNumber(const std::string& path, std::chrono::milliseconds wait) {
  const auto end = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (FileExists(path)) return std::atoi(ReadFile(path).c_str());
    if (std::chrono::steady_clock::now() > end) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

// Does not ask whether the pane is alive, unlike ExitStatus, which gives -1 for as long as a
// lingering pane stays open.
int TmuxSession::RecordedStatus(std::chrono::milliseconds timeout) const { return AwaitNumber(record_, timeout); }

std::string TmuxSession::PaneFormat(const std::string& format) const {
  // The quotes also keep the shell from taking the # of a format for the start of a comment.
  std::string value = Tmux("display -p -t 0 " + Quote(format));
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

int TmuxSession::ExitStatus() const {
  if (Alive()) return -1;
  // The pane can be dead a moment before the record is there, hence the short wait. If none comes
  // the result is -1, the same as for a running program.
  return AwaitNumber(record_, std::chrono::seconds(2));
}

int TmuxSession::PaneProcess() const { return std::atoi(Tmux("display -p -t 0 '#{pane_pid}'").c_str()); }

int TmuxSession::EndingSignal() const {
  // Waits for the record by way of ExitStatus before looking for the signal file. A program that
  // is still running therefore gives 0 too.
  if (ExitStatus() < 0) return 0;
  const std::string path = record_ + ".signal";
  return FileExists(path) ? std::atoi(ReadFile(path).c_str()) : 0;
}

int TmuxSession::PanePid() const {
  // After StartShell no launcher writes this file, so the call takes the full two seconds and
  // returns 0.
  const int pid = AwaitNumber(record_ + ".pid", std::chrono::seconds(2));
  return pid < 0 ? 0 : pid;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool FileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Replaces what the file held. The stream is closed on return, so the constructor's configuration
// is on disk before the first tmux command reads it.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace fairlog::test
