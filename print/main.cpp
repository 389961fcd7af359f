/*
 * Starts the print program: RunProgram receives the program's description and a body to run, and
 * supplies the console, clock and program starter. The body adds the printer, works on the current
 * folder, and the result of RunProgram becomes the exit status.
 */
#include "print/print_program.h"
#include "printer/printer.h"
#include "records/league_files.h"
#include "terminal/app.h"

namespace {

// Filled by position, so the order of the values matters; neighbouring string literals join into
// one.
constexpr fairlog::ProgramInfo kInfo{
    "Scorprn1",
    "is the print program of Fairlog: golfers' records, the roster, handicap cards and tee-off schedules."
    " It never writes the golfers' data file.",
    "  LeagData.Ran   the golfers; only read (none when missing; never made)\n"
    "  HoCseDat.Seq, AwCseDat.Seq\n"
    "                 the home and away course; read\n"
    "  Configur.Dat   the tee-off schedules' settings; read\n"
    "  League.toml    the league's settings (the handicap rule); read at start\n"
    "  PRINTER.TXT    the printouts, appended, unless FAIRLOG_PRINTER says otherwise\n"
    "  GolfDele.DAT, LeagData.Bak, DELETED.seq\n"
    "                 a deletion that was stopped part way is finished or undone\n"
    "                 at start-up when no writer has the league open\n",
    fairlog::kPrinterVariablesHelp,
    true,
};

}  // namespace

int main(int argc, char** argv) {
  return fairlog::RunProgram(kInfo, argc, argv, [](fairlog::Services& s) {
    // Declared before the program that uses it, so it is destroyed after it.
    fairlog::SystemPrinter printer(fairlog::SystemPrinter::FromEnvironment(fairlog::kUnprintedFolder));
    fairlog::PrintProgram program(s.console, s.clock, printer, s.starter, ".");
    program.Run();
  });
}
