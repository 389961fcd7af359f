/*
 * Start and exit steps over the console and the data file: recovery runs and reports before any
 * opening, and both ways out close the file first.
 */
#include "data/league_session.h"

#include "data/golfer_file.h"
#include "data/purge.h"
#include "data/purge_recovery.h"
#include "platform/files.h"
#include "platform/console.h"
#include "platform/program_start.h"
#include "screen/screen.h"

namespace fairlog {

void RecoverLeague(Console& con, const std::string& folder) {
  const RecoveryResult recovery = RecoverPurge(folder);
  if (!recovery.message.empty()) PressAnyKey(con, recovery.message);
  // Thrown after the message was shown, so the operator has read what recovery found before the
  // program ends.
  if (recovery.mustEnd) throw FileError(folder + "/" + kPurgeCopyFile + ": found without " + kDataFileName);
}

void HandOverTo(Console& con, GolferFile& file, ProgramStarter& starter, const std::string& program) {
  file.Close();
  const std::string failure = starter.Start(program);
  // Still here: the program could not be started.
  PressAnyKey(con, failure);
}

void EndProgram(Console& con, GolferFile& file) {
  file.Close();
  con.Clear();
  con.Flush();
}

}  // namespace fairlog
