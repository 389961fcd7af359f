/*
 * Runs the fairlog binary through the shell and returns its exit status and both output streams,
 * caught in a temporary folder.
 */
#pragma once
// The built fairlog run as a shell would, for the end-to-end tests.
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {

struct FairlogRun {
  int status = -1;
  std::string out, err;
};

inline std::string ShellQuoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline FairlogRun RunFairlogCommand(const std::vector<std::string>& args, const std::string& environment = "") {
  TempFolder io;
  // environment is not quoted, so that A=1 B=2 sets two variables for this run.
  std::string command = environment + " " + ShellQuoted(TmuxSession::BinDir() + "/fairlog");
  for (const auto& a : args) command += " " + ShellQuoted(a);
  // A read of standard input meets its end instead of waiting.
  command += " >" + io.PathOf("out") + " 2>" + io.PathOf("err") + " </dev/null";
  const int status = std::system(command.c_str());
  // -1 means the shell did not exit normally.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(io.PathOf("out")), ReadFile(io.PathOf("err"))};
}

}  // namespace fairlog::test
