// fairlog: the league's files from the shell.
#include <iostream>

#include "cli/command_line.h"
#include "system/clock.h"

int main(int argc, char** argv) {
  fairlog::SystemClock clock;
  return fairlog::cli::RunFairlog(argc, argv, clock, std::cout, std::cerr);
}
