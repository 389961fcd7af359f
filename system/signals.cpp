#include "system/signals.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>

namespace fairlog {
namespace {

volatile std::sig_atomic_t gQuit = 0;  // the signal
volatile std::sig_atomic_t gResize = 0;
volatile std::sig_atomic_t gStop = 0;
bool gStopIgnored = false;  // SIGTSTP was ignored when the program started
int gWake[2] = {-1, -1};

void Wake() {
  if (gWake[1] >= 0) {
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(gWake[1], &c, 1);
  }
}

// Each handler keeps errno as it found it: the code it interrupted may be
// about to read it.
void OnQuit(int sig) {
  const int saved = errno;
  if (gQuit == 0) gQuit = sig;
  Wake();
  errno = saved;
}

void OnStop(int) {
  const int saved = errno;
  gStop = 1;
  Wake();
  errno = saved;
}

void OnResize(int) {
  const int saved = errno;
  gResize = 1;
  Wake();
  errno = saved;
}

}  // namespace

void InstallSignalHandlers() {
  if (gWake[0] < 0 && ::pipe2(gWake, O_CLOEXEC | O_NONBLOCK) != 0) gWake[0] = gWake[1] = -1;
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnQuit;
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &sa, nullptr);
  sa.sa_handler = OnResize;
  sigaction(SIGWINCH, &sa, nullptr);
  struct sigaction old {};
  sigaction(SIGTSTP, nullptr, &old);
  gStopIgnored = old.sa_handler == SIG_IGN;
  if (!gStopIgnored) {
    sa.sa_handler = OnStop;
    sigaction(SIGTSTP, &sa, nullptr);
  }
  sa.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &sa, nullptr);  // a printer command that goes away is an error, not a death
}

int QuitSignal() { return gQuit; }

bool TakeResizeSignal() {
  if (!gResize) return false;
  gResize = 0;
  return true;
}

bool TakeStopSignal() {
  if (!gStop) return false;
  gStop = 0;
  return true;
}

bool JobControl() { return !gStopIgnored && ::getpgrp() != ::getsid(0); }

void StopProcess() {
  struct sigaction deflt {
  }, ours{};
  sigemptyset(&deflt.sa_mask);
  deflt.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &deflt, &ours);
  sigset_t tstp, saved;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, &saved);
  // The whole job stops, as it would at a Ctrl-Z the terminal itself saw:
  // a make or a script that started the program stops with it, so that the
  // shell learns of the stop; it continues the job as a whole.
  ::kill(0, SIGTSTP);  // stopped here until the shell continues the program
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  gStop = 0;
}

int EndBySignal(int sig) {
  std::signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(sig);
  return 128 + sig;
}

int SignalWakeFd() { return gWake[0]; }

void DrainSignalWakeFd() {
  char buf[64];
  while (gWake[0] >= 0 && ::read(gWake[0], buf, sizeof buf) > 0) {
  }
}

SignalHold::SignalHold() {
  sigset_t block;
  sigemptyset(&block);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&block, s);
  sigprocmask(SIG_BLOCK, &block, &saved_);
}

SignalHold::~SignalHold() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace fairlog
