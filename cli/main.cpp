// fairlog: the league's files from the shell.
#include <iostream>

#include "cli/command_line.h"
#include "cli/export_output.h"
#include "system/clock.h"

int main(int argc, char** argv) {
  fairlog::SystemClock clock;
  const int status = fairlog::cli::RunFairlog(argc, argv, clock, std::cout, std::cerr);
  return fairlog::cli::CloseStandardOutput(status, std::cout, std::cerr);
}
