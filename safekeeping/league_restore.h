#pragma once
// Putting a backup back as one step: afterwards the league is wholly the
// backup or wholly what it was, over every entry of kLeagueEntries that a
// restore puts back. The backup's copies are made beside their names
// (NAME.restore-new) and flushed; each current entry is kept by a second name
// (NAME.restore-old: a hard link for a file, so that the name never goes
// missing); Restore.Pending, listing the entries, is written and flushed
// before the first rename. A failure part way puts the kept entries back; a
// program killed part way is finished or undone from the marker by the next
// writer (RecoverRestore).
#include <string>
#include <vector>

#include "records/league_files.h"
#include "system/files.h"

namespace fairlog {

// The restore failed; what() says why and which files are in force.
struct RestoreFailed : FileError {
  using FileError::FileError;
};

// Puts the entries held by the backup (its name in Backups/) back into the
// league folder; returns the names put back. The writer's lock must be held.
// A link in place of an entry, in the league or in the backup, is refused
// before anything is changed.
std::vector<std::string> RestoreEntries(const std::string& folder, const std::string& backupName);

// Whether a stopped restore left anything in the folder.
bool HasRestoreLeftovers(const std::string& folder);
// Finishes or undoes a stopped restore (the lock held); what was done, or
// empty when nothing was to do. act false: what it would do, changing
// nothing.
std::string RecoverRestore(const std::string& folder, bool act = true);

}  // namespace fairlog
