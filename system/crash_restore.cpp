#include "system/crash_restore.h"
#include "system/files.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>

namespace fairlog {
namespace {

// Written before gArmed is set and read only while it is, by the handlers.
volatile std::sig_atomic_t gArmed = 0;
int gModesFd = -1;
int gOutFd = -1;
termios gModes{};
char gBytes[256];
std::size_t gLength = 0;
std::terminate_handler gPreviousTerminate = nullptr;

void OnFatalSignal(int sig) {
  const int saved = errno;
  RestoreAfterCrash();
  errno = saved;
  // SA_RESETHAND has put the default action back and SA_NODEFER lets the
  // signal through at once: the process ends here by it, with a core where
  // one is taken. A fault raised by the hardware would come again on return.
  ::raise(sig);
}

// The terminal first, so that the runtime's own message is readable; then
// what would have been done without us (which ends in abort).
[[noreturn]] void OnTerminate() {
  RestoreAfterCrash();
  if (gPreviousTerminate != nullptr) gPreviousTerminate();
  std::abort();
}

}  // namespace

void RestoreAfterCrash() {
  if (!gArmed) return;
  gArmed = 0;
  ::tcsetattr(gModesFd, TCSANOW, &gModes);
  WriteEveryByte(gOutFd, gBytes, gLength);
}

void InstallCrashHandlers() {
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnFatalSignal;
  sa.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(s, &sa, nullptr);
  const std::terminate_handler previous = std::set_terminate(OnTerminate);
  if (previous != OnTerminate) gPreviousTerminate = previous;
}

void ArmCrashRestore(int modesFd, const termios& modes, int outFd, std::string_view bytes) {
  gArmed = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gModesFd = modesFd;
  gOutFd = outFd;
  gModes = modes;
  gLength = std::min(bytes.size(), sizeof gBytes - 1);
  std::memcpy(gBytes, bytes.data(), gLength);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gArmed = 1;
}

void DisarmCrashRestore() { gArmed = 0; }

}  // namespace fairlog
