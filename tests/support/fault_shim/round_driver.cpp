// Scorrnd1's save of a round (the round 2026-12-24 of the league, its
// scores typed), for the fault tests to run under the preload: 0 when the
// save went through, 1 when it failed (and said why on stderr), 2 when the
// league could not be had.
//   fairlog_round_driver FOLDER
#include <cstdio>
#include <exception>
#include <string>

#include "handicap/handicap_rule.h"
#include "round_data/round_posting.h"
#include "safekeeping/league_lock.h"
#include "system/files.h"

int main(int argc, char** argv) {
  if (argc != 2) return 3;
  using namespace fairlog;
  const std::string folder = argv[1];
  const DateTime now{2026, 12, 24, 20, 0, 0, 0};
  LeagueLock lock;
  if (lock.Take(folder, kRoundProgram, now).outcome != LeagueLock::Outcome::Taken) return 2;
  try {
    Round round = ReadRound(folder, "2026-12-24");
    PostRound(folder, round, now, ReadHandicapRule(folder));
    return 0;
  } catch (const FileError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}
