/*
 * These functions are how readers and writers enter a league folder, and they turn what the
 * safekeeping calls report into a Failure or a line on err. A writer constructs a WriterHold
 * first, then recovers, checks and backs up, and only then changes the league. The lock is a
 * member of the WriterHold, so that object has to outlive the whole change.
 */
#include "cli/league_access.h"

#include <sys/stat.h>
#include <ostream>

#include "cli/messages.h"
#include "records/golfer_file.h"
#include "records/league_files.h"
#include "safekeeping/backups.h"
#include "safekeeping/purge_recovery.h"
#include "safekeeping/writer_check.h"
#include "system/files.h"

namespace fairlog::cli {

void RequireFolder(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) throw Failure(DescribeError(ShownPath(AbsolutePath(folder)), errno));
  if (!S_ISDIR(st.st_mode)) throw Failure(ShownPath(AbsolutePath(folder)) + " is not a folder");
}

namespace {

// The message goes out before the throw, so what the recovery did is told even when the run must
// end.
void Report(const RecoveryResult& recovery, const std::string& folder, std::ostream& err) {
  if (!recovery.message.empty()) err << kToolName << ": " << recovery.message << "\n";
  if (recovery.mustEnd) throw Failure(AbsolutePath(folder) + ": " + recovery.advice);
}

}  // namespace

void RecoverAsReader(const std::string& folder, Clock& clock, std::ostream& err) {
  // No result means there is nothing to report, and the reader carries on.
  if (const auto recovery = RecoverWhenFree(folder, kToolName, clock.Now())) Report(*recovery, folder, err);
}

void RecoverAsWriter(const std::string& folder, std::ostream& err) { Report(RecoverLeague(folder), folder, err); }

WriterHold::WriterHold(const std::string& folder, Clock& clock) : folder_(folder) {
  const LeagueLock::Attempt attempt = lock_.Take(folder, kToolName, clock.Now());
  // Throwing here leaves no WriterHold behind, so code that has one got the lock.
  if (attempt.outcome != LeagueLock::Outcome::Taken) throw Failure(attempt.refusal);
}

void WriterHold::Check(const FileId& dataFile) const { CheckLeagueIsOurs(folder_, lock_, dataFile); }

std::string BackupBeforeChange(const std::string& folder, Clock& clock) {
  try {
    return MakeBackup(folder, clock.Now());
  } catch (const FileError& e) {
    throw Failure(std::string("No backup could be made, so nothing was changed: ") + e.what());
  }
}

void PruneAfterChange(const std::string& folder, Clock& clock, const std::string& spare) {
  PruneBackups(folder, clock.Now(), spare);
}

}  // namespace fairlog::cli
