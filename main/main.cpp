/*
 * Starts the main program: it hands RunProgram a description of the program and a callback that
 * builds a MainProgram on the services it is given and runs it.
 */
#include "main/main_program.h"
#include "terminal/app.h"

namespace {

// The file names are literals of their own here, so renaming a data file elsewhere leaves this
// text behind. The values are matched to ProgramInfo by position, so their order matters.
constexpr fairlog::ProgramInfo kInfo{
    "Scorbox1",
    "is the main program of Fairlog, which keeps a golf league's records: golfers, scores, corrections, "
    "deletion, browsing and the course statistics. From its menu it starts Scorprn1 (printing), Scorsrt1 "
    "(handicap order) and Scordoc1 (help).",
    "  LeagData.Ran   the golfers; read and written (created when missing)\n"
    "  HoCseDat.Seq   the home course; read, and written by its course menu\n"
    "  AwCseDat.Seq   the away course; read, and written by its course menu\n"
    "  DELETED.seq    a line added for every golfer deleted\n"
    "  League.toml    the league's settings (the handicap rule); read at start\n"
    "  Handicap.Log   the index history under the current handicap rule; a line\n"
    "                 added for every change saved\n"
    "  LeagData.Lck   the writer's lock, held while it runs\n"
    "  LeagData.Jnl   the record journal, there only while a record is written\n"
    "  Backups/       a backup before the first change of a day and every deletion\n"
    "  GolfDele.DAT, LeagData.Bak\n"
    "                 work files of a deletion, there only while one runs\n",
    "",
    true,
};

}  // namespace

// The "." makes the working directory the league folder. The program object lives inside the
// callback, so it is gone before RunProgram gets control back.
int main(int argc, char** argv) {
  return fairlog::RunProgram(kInfo, argc, argv, [](fairlog::Services& s) {
    fairlog::MainProgram program(s.console, s.clock, s.starter, ".");
    program.Run();
  });
}
