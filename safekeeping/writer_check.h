#pragma once
// What every writer of the league checks before each change it makes: that
// LeagData.Lck by name is still the file it locked and LeagData.Ran by name
// still the file it read. A tidying tool, rsync or a folder-sync program that
// removed or replaced either may have let a second writer in, or the change
// would go into a file that no name leads to any more.
#include <stdexcept>
#include <string>

#include "safekeeping/league_lock.h"
#include "system/file_id.h"

namespace fairlog {

// The league's files were moved or replaced: the writer changes nothing and
// ends (status 1); what() is the operator's message.
struct LeagueReplaced : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string LeagueReplacedMessage(const std::string& folder);

// Throws LeagueReplaced when the lock file by name is not the one lock holds.
void CheckLockIsOurs(const std::string& folder, const LeagueLock& lock);
// And when LeagData.Ran by name is not dataFile (a dataFile not present: the
// league had none, and must still have none).
void CheckLeagueIsOurs(const std::string& folder, const LeagueLock& lock, const FileId& dataFile);

}  // namespace fairlog
