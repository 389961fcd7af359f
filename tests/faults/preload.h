#pragma once
// Runs a program of the build under the preload of tests/support/fault_shim.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/tmux_harness.h"

namespace fairlog::test {

// The sanitizers' runtime refuses a preload: those builds skip these tests.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// Runs the program of the build's bin folder named first in argv, with the
// preload and the settings given, its standard error into errPath; returns
// its exit status (-1 when it did not exit).
inline int RunPreloaded(std::vector<std::string> argv, const std::vector<std::pair<std::string, std::string>>& settings,
                        const std::string& errPath) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("LD_PRELOAD", (TmuxSession::BinDir() + "/libfairlog_fault_shim.so").c_str(), 1);
    for (const auto& [name, value] : settings) ::setenv(name.c_str(), value.c_str(), 1);
    argv[0] = TmuxSession::BinDir() + "/" + argv[0];
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    if (!std::freopen(errPath.c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout)) ::_exit(99);
    ::execv(args[0], args.data());
    ::_exit(98);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace fairlog::test
