/*
 * Runs a league program from claiming the writer's lock to releasing it, and guards its writes in
 * between. Run claims the lock before it reads the rule, then leaves the work to the derived
 * StartUp and Menu. OpenLeague can run again after a failed hand-over, so its steps cope with a
 * lock already held and an old list of damage. A writer calls BeforeChange before it writes;
 * WriteInPlace relies on that and does not check again.
 */
#include "league_screens/league_program.h"

#include "records/record_damage.h"
#include "safekeeping/backups.h"
#include "safekeeping/purge_recovery.h"
#include "safekeeping/writer_check.h"
#include "screen/screen.h"
#include "system/clock.h"
#include "system/files.h"
#include "system/program_start.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {

// The reference is to the shared league state, so the next call overwrites it; a caller that needs
// the key longer must copy it.
const Key& LeagueProgram::MenuKey() {
  league_.menuKey = WaitMenuKey(con, clock);
  return league_.menuKey;
}

void LeagueProgram::Run() {
  ClaimLeague();
  league_.rule = ReadHandicapRule(folder);
  StartUp();
  while (Menu()) {
  }
  End();
}

std::string LeagueProgram::Refusal(const LeagueLock::Attempt& attempt) const {
  if (attempt.outcome == LeagueLock::Outcome::NotWritable)
    return attempt.refusal + "; Scorprn1 and Scorsrt1 can still print from it";
  return attempt.refusal;
}

// A lock handed over is tried first, and only a writer without one takes its own. A reader whose
// adoption fails goes on without the lock, since only a writer is refused.
void LeagueProgram::ClaimLeague() {
  LeagueLock& lock = league_.lock;
  if (lock.Held()) return;
  std::optional<LeagueLock::Attempt> attempt = lock.Adopt(folder, name, clock.Now());
  if (!attempt && IsWriter()) attempt = lock.Take(folder, name, clock.Now());
  if (attempt && attempt->outcome != LeagueLock::Outcome::Taken && IsWriter()) throw LeagueRefused(Refusal(*attempt));
}

void LeagueProgram::Report(const RecoveryResult& recovery) {
  if (!recovery.message.empty()) PressAnyKey(con, recovery.message);
  if (recovery.mustEnd) throw FileError(AbsolutePath(folder) + ": " + recovery.advice);
  if (!recovery.undone) return;
  const auto marked = MarkedForDeletion(PathOf(kDataFileName));
  if (marked.empty()) return;
  std::string more = marked.size() > 1 ? " and" + FreeInt(static_cast<long>(marked.size() - 1)) + "more" : "";
  PressAnyKey(con, "Still marked for deletion: " + marked.front() + more);
}

// Leftovers are acted on only by the program that holds the writer's lock:
// while another one holds it they are its deletion at work.
void LeagueProgram::Recover() {
  if (league_.lock.Held()) {
    if (!HasLeagueLeftovers(folder)) return;
    EnsureLeagueIsOurs();
    Report(RecoverLeague(folder));
  } else if (const auto recovery = RecoverWhenFree(folder, name, clock.Now())) {
    Report(*recovery);
  }
}

// The file is closed before Recover, which makes EnsureLeagueIsOurs check the lock alone.
// FindDamage reads through league_.file, so BuildOrder has to leave it open.
void LeagueProgram::OpenLeague() {
  ClaimLeague();
  league_.file.Close();
  Recover();
  BuildOrder();
  // Only the writer could build on a damaged record.
  if (IsWriter()) FindDamage();
}

namespace {

std::string DamageLine(int n, const GolferRecord& g, const std::string& damage) {
  return "Record " + std::to_string(n) + " (" + TrimRight(g.keyName) + ") is damaged: " + damage;
}

}  // namespace

// Every record as fairlog check sees it, so that an edit never makes the
// damage of a torn write permanent.
void LeagueProgram::FindDamage() {
  league_.damaged.clear();
  GolferFile& file = league_.file;
  for (int n = 1; n <= file.RecordCount(); ++n) {
    const GolferRecord g = file.Read(n);
    const auto damage = RecordDamage(g);
    if (!damage.empty()) league_.damaged[n] = DamageLine(n, g, damage.front());
  }
  constexpr std::size_t kNamed = 3;
  std::size_t shown = 0;
  for (const auto& [n, line] : league_.damaged) {
    // With five damaged records the first three are named and the fourth round says 5 - 3 = 2
    // more; all five stay in the map for RefuseDamaged.
    if (shown++ == kNamed) {
      PressAnyKey(con, FreeInt(static_cast<long>(league_.damaged.size() - kNamed)) +
                           "more records are damaged; fairlog check names them");
      break;
    }
    PressAnyKey(con, line + "; fairlog check tells more");
  }
}

bool LeagueProgram::RefuseDamaged(int n) {
  const auto it = league_.damaged.find(n);
  if (it == league_.damaged.end()) return false;
  PressAnyKey(con, it->second + "; correct or delete it first");
  return true;
}

bool LeagueProgram::WriteInPlace(int n, const GolferRecord& record, const std::vector<FileChange>& with) {
  try {
    league_.file.Write(n, record, with);
  } catch (const FileError& e) {
    PressAnyKey(con, e.what());
    return false;
  }
  NoteWritten(n, record);
  return true;
}

// Judges the record as passed in, without reading it back, and keeps the map that RefuseDamaged
// consults in step with the file.
void LeagueProgram::NoteWritten(int n, const GolferRecord& record) {
  const auto damage = RecordDamage(record);
  if (damage.empty())
    league_.damaged.erase(n);
  else
    league_.damaged[n] = DamageLine(n, record, damage.front());
}

void LeagueProgram::HandOver(const std::string& program) {
  LeagueLock& lock = league_.lock;
  bool takenHere = false;
  if (program == kWriterProgram && !lock.Held()) {
    // After execv nothing could come back here to say the writer was refused.
    const LeagueLock::Attempt attempt = lock.Take(folder, name, clock.Now());
    if (attempt.outcome != LeagueLock::Outcome::Taken) {
      PressAnyKey(con, Refusal(attempt));
      return;
    }
    takenHere = true;
  }
  // Closing the file and passing on the lock must come before Start, because a successful start
  // never returns. Everything after it handles a failure.
  league_.file.Close();
  lock.PassOn();
  const std::string failure = starter.Start(program);
  lock.TakeBack();
  // A lock taken only for this hand-over is given up again, so a reader goes back to running
  // without it.
  if (takenHere) lock.Release();
  PressAnyKey(con, failure);
  OpenLeague();
}

void LeagueProgram::EnsureLeagueIsOurs() {
  try {
    // Before the data file is open (the recovery), only the lock is known.
    if (league_.file.IsOpen())
      CheckLeagueIsOurs(folder, league_.lock, league_.file.Identity());
    else
      CheckLockIsOurs(folder, league_.lock);
  } catch (const LeagueReplaced& e) {
    PressAnyKey(con, e.what());
    throw;
  }
}

bool LeagueProgram::BeforeChange(Change change) {
  EnsureLeagueIsOurs();
  // One reading of the clock serves the check, the backup and the pruning, so midnight cannot fall
  // between them.
  const DateTime now = clock.Now();
  try {
    if (change == Change::Edit && HasBackupOf(folder, now)) return true;
    MakeBackup(folder, now);
  } catch (const FileError& e) {
    PressAnyKey(con, std::string("No backup could be made, so nothing was changed: ") + e.what());
    return false;
  }
  // Reached only after a new backup was made; an edit that found one has already returned.
  PruneBackups(folder, now);
  return true;
}

void LeagueProgram::End() {
  // The file is closed while the lock is still held, so no other writer can take the league while
  // it is open here.
  league_.file.Close();
  league_.lock.Release();
  con.Clear();
  con.Flush();
}

}  // namespace fairlog
