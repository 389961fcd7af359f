/*
 * Makes, lists and puts back backups of a league folder. A backup runs as a reader does and prunes
 * afterwards. A restore proves the name and the backup's data file first, under the writer's lock
 * for the latter, then backs up the present league and only then replaces its files. Each refusal
 * before RestoreEntries is thrown as an exception, which ends the restore with the league's files
 * not yet replaced from the backup.
 */
#include "cli/restore.h"

#include <sys/stat.h>
#include <algorithm>
#include <ostream>
#include <vector>

#include "cli/league_access.h"
#include "cli/messages.h"
#include "records/golfer_record.h"
#include "records/league_files.h"
#include "safekeeping/backups.h"
#include "safekeeping/league_restore.h"
#include "safekeeping/purge_recovery.h"
#include "system/files.h"
#include "system/folder_entries.h"

namespace fairlog::cli {
namespace {

// Counts whole records only: the division drops a partial one at the end, so a caller that cares
// tests the remainder itself.
std::string GolfersIn(const FileContents& data) {
  const std::size_t n = data.bytes.size() / GolferRecord::kSize;
  return std::to_string(n) + (n == 1 ? " golfer" : " golfers");
}

std::string InBackups(const std::string& name) { return std::string(kBackupFolder) + "/" + name; }

bool IsSymbolicLink(const std::string& folder, const std::string& entry) {
  struct stat st {};
  return StatEntry(folder, entry, st) && S_ISLNK(st.st_mode);
}

}  // namespace

std::string BackupLeague(const std::string& folder, Clock& clock, std::ostream& err) {
  RecoverAsReader(folder, clock, err);
  std::string made;
  try {
    made = MakeBackup(folder, clock.Now());
  } catch (const FileError& e) {
    throw Failure(std::string("No backup could be made: ") + e.what());
  }
  // The new backup is passed as the spare, so pruning cannot remove the one whose name is about to
  // be returned.
  PruneAfterChange(folder, clock, made);
  return made;
}

void ListLeagueBackups(const std::string& folder, std::ostream& out) {
  const auto names = ListBackups(folder);
  if (names.empty()) {
    out << "No backups in " << AbsolutePath(folder + "/" + kBackupFolder) << "\n";
    return;
  }
  for (const auto& name : names) {
    const FileContents data = ReadEntry(folder, InBackups(name) + "/" + kDataFileName);
    out << name << "  " << (data.found ? GolfersIn(data) : std::string("no ") + kDataFileName) << "\n";
  }
}

void RestoreBackup(const std::string& folder, const std::string& name, Clock& clock, std::ostream& out) {
  const std::string from = InBackups(name);
  // The form of the name is tested first, so text that is no backup name is never looked up as a
  // path.
  if (IsBackupName(name) && IsSymbolicLink(folder, from))
    throw Failure(EntryPath(folder, from) + " is a symbolic link, which a restore does not follow");
  const auto names = ListBackups(folder);
  if (std::find(names.begin(), names.end(), name) == names.end())
    throw Failure("There is no backup " + Shown(name) + " in " + AbsolutePath(folder + "/" + kBackupFolder) +
                  "; `fairlog restore` lists them");
  const WriterHold hold(folder, clock);
  // Asked only once the lock is held: before that, the work files could belong to a deletion
  // another writer is still carrying out.
  if (HasPurgeLeftovers(folder))
    throw Failure("A stopped deletion's work files are in " + AbsolutePath(folder) +
                  "; start Scorbox1 to finish it, then restore");
  const FileContents data = ReadEntry(folder, from + "/" + kDataFileName);
  // A missing data file passes, and so does an empty one, as 0 golfers; a partial record or a
  // 501st golfer is refused.
  if (data.found && (data.bytes.size() % GolferRecord::kSize != 0 ||
                     data.bytes.size() / GolferRecord::kSize > static_cast<std::size_t>(kMaxGolfers)))
    throw Failure(EntryPath(folder, from) + "/" + kDataFileName +
                  " is not a whole data file of at most 500 golfers; nothing was restored");
  RecoverAsWriter(folder, out);
  // The identity is taken once and checked twice, because the data file could be replaced by name
  // while the backup is being made.
  const FileId dataFile = IdOfEntry(folder, kDataFileName);
  hold.Check(dataFile);
  const std::string before = BackupBeforeChange(folder, clock);
  hold.Check(dataFile);
  std::vector<std::string> restored = RestoreEntries(folder, name);
  // The count comes from the data read before the restore, not from the file now in the league.
  for (std::string& file : restored)
    if (file == kDataFileName) file += " (" + GolfersIn(data) + ")";
  out << "Restored " << name << ":";
  for (std::size_t i = 0; i < restored.size(); ++i) out << (i ? ", " : " ") << restored[i];
  if (restored.empty()) out << " it holds none of the league's files";
  out << "\nThe league as it was before is in the backup " << before << "\n";
  // Nothing is pruned: a restore tried after another never loses the one
  // tried before; the next backup prunes as usual.
}

}  // namespace fairlog::cli
