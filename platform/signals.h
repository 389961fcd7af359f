#pragma once
// Signal handlers that only set a flag and wake the key wait, so that no
// signal can cut a file write in half; the program ends at its next key wait.
#include <csignal>

namespace fairlog {

void InstallSignalHandlers();
bool QuitSignalled();
// True once after each terminal resize.
bool TakeResizeSignal();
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
