/*
 * Starts the round program. It hands RunProgram the help texts and a callback; the callback makes
 * the printer from the environment and builds a RoundProgram over it and the services it was
 * given, then runs it. The printer is declared before the program, so it is destroyed after it and
 * stays valid for the whole run.
 */
#include <cstdlib>

#include "printer/printer.h"
#include "records/league_files.h"
#include "round/round_program.h"
#include "safekeeping/league_lock.h"
#include "terminal/app.h"

namespace {

constexpr fairlog::ProgramInfo kInfo{
    "Scorrnd1",
    "is the round of the week of Fairlog: who plays, the draw of the groups by flight, the tee sheet, one "
    "score sheet that posts every player's score, the results and the season's standings. It writes the "
    "league and holds the writer's lock while it runs.",
    "  LeagData.Ran   the golfers; a posted score goes into the golfer's record\n"
    "  HoCseDat.Seq, AwCseDat.Seq\n"
    "                 the home and away course; read when a round starts\n"
    "  HomeHoles.toml, AwayHoles.toml\n"
    "                 the courses' holes; read and written by item 9\n"
    "  Rounds/        the rounds, one file YYYY-MM-DD[-N].json each; read and written\n"
    "  League.toml    the points of the places and the handicap allowance; read\n"
    "  Configur.Dat   the tee sheet's title; read\n"
    "  Backups/       a backup is made before scores are posted\n"
    "  LeagData.Lck   the writer's lock\n"
    "  PRINTER.TXT    the printouts, appended, unless FAIRLOG_PRINTER says otherwise\n",
    fairlog::kPrinterVariablesHelp,
    true,
};

}  // namespace

int main(int argc, char** argv) {
  // Started from Scorbox1's menu, the lock comes along, and Esc goes back.
  const bool fromMenu = std::getenv(fairlog::kLockFdVariable) != nullptr;
  // Only the variable's presence is tested, not its value. The flag is captured by value, so the
  // callback does not depend on main's local.
  return fairlog::RunProgram(kInfo, argc, argv, [fromMenu](fairlog::Services& s) {
    fairlog::SystemPrinter printer(fairlog::SystemPrinter::FromEnvironment(fairlog::kUnprintedFolder));
    // The folder is ".", so the league's files are found relative to the working directory.
    fairlog::RoundProgram program(s.console, s.clock, printer, s.starter, ".", fromMenu);
    program.Run();
  });
}
