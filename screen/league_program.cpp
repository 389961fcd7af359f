/*
 * Drives a league program from start-up through menu rounds until Menu() returns false, then
 * closes the data file and clears the screen. First opening and return from a failed hand-over
 * share one path: close, recover, rebuild the order.
 */
#include "screen/league_program.h"

#include "data/purge_recovery.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_start.h"
#include "screen/screen.h"

namespace fairlog {

const Key& LeagueProgram::MenuKey() {
  league_.menuKey = WaitMenuKey(con, clock);
  return league_.menuKey;
}

void LeagueProgram::Run() {
  StartUp();
  while (Menu()) {
  }
  End();
}

void LeagueProgram::Recover() {
  const RecoveryResult recovery = RecoverPurge(folder);
  // Shown before the throw below, so the operator has read what recovery found by then.
  if (!recovery.message.empty()) PressAnyKey(con, recovery.message);
  if (recovery.mustEnd) throw FileError(PathOf(kPurgeCopyFile) + ": found without " + kDataFileName);
}

void LeagueProgram::OpenLeague() {
  league_.file.Close();
  Recover();
  BuildOrder();
}

void LeagueProgram::HandOver(const std::string& program) {
  league_.file.Close();
  PressAnyKey(con, starter.Start(program));
  OpenLeague();
}

void LeagueProgram::End() {
  league_.file.Close();
  con.Clear();
  con.Flush();
}

}  // namespace fairlog
