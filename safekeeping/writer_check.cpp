/*
 * Throws, with one shared message, as soon as the lock or the data file found by name is no longer
 * the writer's own.
 */
#include "safekeeping/writer_check.h"

#include "records/league_files.h"
#include "system/files.h"
#include "system/folder_entries.h"

namespace fairlog {

std::string LeagueReplacedMessage(const std::string& folder) {
  return "The league's files in " + AbsolutePath(folder) +
         " were moved or replaced by something outside Fairlog; nothing was changed. Start the program again.";
}

void CheckLockIsOurs(const std::string& folder, const LeagueLock& lock) {
  if (!lock.StillAt(folder)) throw LeagueReplaced(LeagueReplacedMessage(folder));
}

void CheckLeagueIsOurs(const std::string& folder, const LeagueLock& lock, const FileId& dataFile) {
  // The lock comes first: once it is lost a second writer may be at work, and a matching data file
  // proves little.
  CheckLockIsOurs(folder, lock);
  if (IdOfEntry(folder, kDataFileName) != dataFile) throw LeagueReplaced(LeagueReplacedMessage(folder));
}

}  // namespace fairlog
