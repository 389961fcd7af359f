#pragma once
// Signal handlers that only set a flag and wake the key wait, so that no
// signal can cut a file write in half; the program ends at its next key wait.
#include <csignal>

namespace fairlog {

void InstallSignalHandlers();
// The signal that asks the program to end (SIGINT, SIGTERM or SIGHUP); 0
// while none has come.
int QuitSignal();
inline bool QuitSignalled() { return QuitSignal() != 0; }
// True once after each terminal resize.
bool TakeResizeSignal();
// True once after each SIGTSTP sent from outside (Ctrl-Z itself arrives as a
// key, the terminal being raw).
bool TakeStopSignal();
// Whether the program may stop itself for its shell: SIGTSTP was not ignored
// when it started, and it runs in a job of its own, which only a shell with
// job control makes (in the session leader's own process group nothing
// would ever continue it).
bool JobControl();
// Stops the process and its job as SIGTSTP does by default; returns once
// they are continued.
void StopProcess();
// Ends the process by sig with the signal's default action, so that its
// parent sees the signal; returns 128 + sig only if the process lives on.
int EndBySignal(int sig);
// Read end of the pipe that a signal writes to, for poll().
int SignalWakeFd();
void DrainSignalWakeFd();

// Holds SIGINT, SIGTERM and SIGHUP back while a sequence of renames runs.
class SignalHold {
 public:
  SignalHold();
  ~SignalHold();
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace fairlog
