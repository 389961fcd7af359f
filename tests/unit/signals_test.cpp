// The signal handlers: each keeps errno as it found it, even when the wake-up
// it writes fails (the pipe full), since the code a signal cuts into may be
// about to read errno.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include "system/signals.h"

namespace fairlog {
namespace {

TEST(SignalHandlers, KeepErrnoAsTheyFoundItThoughTheWakeUpFails) {
  InstallSignalHandlers();
  // More resizes than the wake-up pipe holds: the later writes fail.
  int changed = 0;
  for (int i = 0; i < 100000; ++i) {
    errno = EDOM;
    ::raise(SIGWINCH);
    if (errno != EDOM) ++changed;
  }
  DrainSignalWakeFd();
  EXPECT_TRUE(TakeResizeSignal());
  EXPECT_EQ(changed, 0);
}

}  // namespace
}  // namespace fairlog
