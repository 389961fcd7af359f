#include "safekeeping/purge_recovery.h"

#include <sys/stat.h>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "records/golfer_file.h"
#include "records/league_files.h"
#include "records/record_journal.h"
#include "safekeeping/league_lock.h"
#include "safekeeping/league_restore.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "text/text.h"

namespace fairlog {
namespace {

// Each of these takes entries of the league folder (system/folder_entries.h).
void Remove(const std::string& folder, const std::string& entry) {
  RemoveEntry(folder, entry);
  SyncEntryParent(folder, entry);
}

bool SameFile(const std::string& folder, const std::string& a, const std::string& b) {
  const FileId ia = IdOfEntry(folder, a);
  return ia.present && ia == IdOfEntry(folder, b);
}

// The file's records, when it holds a whole number of them.
bool WholeRecords(const std::string& folder, const std::string& entry, std::vector<std::string>& records) {
  const FileContents f = ReadEntry(folder, entry);
  if (!f.found || f.bytes.size() % GolferRecord::kSize != 0) return false;
  records.clear();
  for (std::size_t at = 0; at < f.bytes.size(); at += GolferRecord::kSize)
    records.push_back(f.bytes.substr(at, GolferRecord::kSize));
  return true;
}

bool WholeRecords(const std::string& folder, const std::string& entry) {
  std::vector<std::string> records;
  return WholeRecords(folder, entry, records);
}

// A purge's old file holds every golfer of the new one, byte for byte, and
// besides them only the leavers, marked "*"; an operator's own copy of the
// data file holds no more than it.
bool IsPurgesOldFile(const std::string& folder, const std::string& oldFile, const std::string& newFile) {
  constexpr std::size_t kTeeType = 128;
  std::vector<std::string> older, newer, leavers;
  if (!WholeRecords(folder, oldFile, older) || !WholeRecords(folder, newFile, newer)) return false;
  std::sort(older.begin(), older.end());
  std::sort(newer.begin(), newer.end());
  if (!std::includes(older.begin(), older.end(), newer.begin(), newer.end())) return false;
  std::set_difference(older.begin(), older.end(), newer.begin(), newer.end(), std::back_inserter(leavers));
  return !leavers.empty() &&
         std::all_of(leavers.begin(), leavers.end(), [](const std::string& r) { return r[kTeeType] == '*'; });
}

// What recovery does in each state it may find, or, looking only, what it
// would do: the same decisions either way, so that a check foretells exactly
// what the next program will do.
class Recovery {
 public:
  Recovery(std::string folder, bool act) : folder_(std::move(folder)), act_(act) {}

  RecoveryResult Run() {
    const std::string data = kDataFileName, copy = kPurgeCopyFile, backup = kPurgeBackupFile;
    // A link under one of the names is nobody's deletion: neither read nor
    // renamed nor removed.
    for (const std::string& name : {data, copy, backup}) {
      struct stat st {};
      if (!StatEntry(folder_, name, st) || !S_ISLNK(st.st_mode)) continue;
      const std::string link = LinkRefused(EntryPath(folder_, name)).what();
      return Untouched(link + "; nothing was touched",
                       link + "; put the league's own file there or take the link away");
    }
    const bool hasData = EntryExists(folder_, data), hasCopy = EntryExists(folder_, copy),
               hasBackup = EntryExists(folder_, backup);
    if (hasBackup && hasCopy) {
      // The purge makes the backup name only once the copy is whole and on
      // disk: as a second name of the data file, or (without hard links) by
      // renaming the data file.
      const bool purgesBackup = !hasData || SameFile(folder_, data, backup);
      if (purgesBackup && WholeRecords(folder_, copy)) {
        Rename(copy, data);
        Delete(backup);
        return Completed();
      }
      if (!hasData && WholeRecords(folder_, backup)) {
        Rename(backup, data);
        Delete(copy);
        return Undone("A stopped deletion was undone: the old LeagData.Ran is back",
                      "undo the stopped deletion: LeagData.Bak becomes LeagData.Ran again and GolfDele.DAT goes");
      }
      return Untouched("GolfDele.DAT and LeagData.Bak do not fit one deletion: nothing was touched",
                       std::string(hasData ? "LeagData.Ran, " : "") +
                           "GolfDele.DAT and LeagData.Bak are not the work files of one deletion; keep the one "
                           "that holds the league as LeagData.Ran and move the others out of the folder");
    }
    if (hasBackup && hasData) {
      // A purge stopped after the new file took the name, or after its
      // second name was made: the old file holds every golfer of the new one.
      if (SameFile(folder_, data, backup)) {
        Delete(backup);
        return Done("A stopped deletion's second name LeagData.Bak was removed",
                    "remove LeagData.Bak, a stopped deletion's second name of LeagData.Ran");
      }
      if (IsPurgesOldFile(folder_, backup, data)) {
        Delete(backup);
        return Done("A stopped deletion had completed: its LeagData.Bak was removed",
                    "remove LeagData.Bak, the old file of a deletion that had completed");
      }
      return Done("LeagData.Bak is not a deletion's leftover and was left as it is",
                  "leave LeagData.Bak as it is (it is not a deletion's leftover); a deletion refuses to start until "
                  "it is moved aside");
    }
    if (hasBackup) {
      if (!WholeRecords(folder_, backup))
        return Untouched("LeagData.Bak alone is not a whole data file: nothing was touched",
                         "LeagData.Bak is not a whole data file and there is no LeagData.Ran; put the league's "
                         "data file back as LeagData.Ran");
      Rename(backup, data);
      return Undone("A stopped deletion was undone: the old LeagData.Ran is back",
                    "undo the stopped deletion: LeagData.Bak becomes LeagData.Ran again");
    }
    if (hasCopy && hasData) {
      Delete(copy);
      return Undone("A stopped deletion was undone: the old LeagData.Ran was kept",
                    "undo the stopped deletion: GolfDele.DAT goes and LeagData.Ran stays as it is");
    }
    if (hasCopy)
      return Untouched("GolfDele.DAT without LeagData.Ran: nothing was touched",
                       "GolfDele.DAT was found without LeagData.Ran; look at it and, if it holds the league, "
                       "rename it LeagData.Ran");
    return {};
  }

 private:
  void Rename(const std::string& from, const std::string& to) const {
    if (act_) RenameEntry(folder_, from, to);
  }
  void Delete(const std::string& entry) const {
    if (act_) Remove(folder_, entry);
  }
  RecoveryResult Done(const std::string& done, const std::string& would) const {
    return {act_ ? done : "recovery would " + would, false, false, {}};
  }
  RecoveryResult Completed() const {
    return Done("A stopped deletion was completed: the new LeagData.Ran is in force",
                "complete the stopped deletion: GolfDele.DAT becomes LeagData.Ran and LeagData.Bak goes");
  }
  RecoveryResult Undone(const std::string& done, const std::string& would) const {
    RecoveryResult r = Done(done, would);
    r.undone = true;
    return r;
  }
  RecoveryResult Untouched(const std::string& what, const std::string& advice) const {
    return {act_ ? what : "recovery would touch nothing and stop every program: " + advice, true, false, advice};
  }

  std::string folder_;
  bool act_;
};

}  // namespace

bool HasPurgeLeftovers(const std::string& folder) {
  return EntryExists(folder, kPurgeCopyFile) || EntryExists(folder, kPurgeBackupFile);
}

RecoveryResult RecoverPurge(const std::string& folder) { return Recovery(folder, true).Run(); }

RecoveryResult ForeseeRecovery(const std::string& folder) { return Recovery(folder, false).Run(); }

namespace {

// The files that a replacement wrote aside (NAME.new) and never renamed into
// place: a power loss or a kill before the rename.
std::vector<std::string> UnfinishedReplacements(const std::string& folder) {
  std::vector<std::string> found;
  for (const LeagueEntry& e : kLeagueEntries)
    if (e.backedUp && !e.folder && EntryExists(folder, e.name + std::string(".new")))
      found.push_back(e.name + std::string(".new"));
  return found;
}

}  // namespace

bool HasLeagueLeftovers(const std::string& folder) {
  return HasPurgeLeftovers(folder) || HasRestoreLeftovers(folder) || !UnfinishedReplacements(folder).empty() ||
         EntryExists(folder, kJournalFile) || !StagedFiles(folder).empty();
}

RecoveryResult RecoverLeague(const std::string& folder) {
  for (const std::string& entry : UnfinishedReplacements(folder)) Remove(folder, entry);
  // The record journal belongs to the data file in place now: it goes
  // before any restore or deletion is finished or undone.
  std::string done = ReplayJournal(folder);
  const std::string restore = RecoverRestore(folder);
  if (!restore.empty()) done += (done.empty() ? "" : "; ") + restore;
  RecoveryResult result = HasPurgeLeftovers(folder) ? RecoverPurge(folder) : RecoveryResult{};
  if (!done.empty()) result.message = done + (result.message.empty() ? "" : "; " + result.message);
  return result;
}

std::optional<RecoveryResult> RecoverWhenFree(const std::string& folder, const std::string& program,
                                              const DateTime& now) {
  if (!HasLeagueLeftovers(folder)) return std::nullopt;
  LeagueLock lock;
  switch (lock.Take(folder, program, now).outcome) {
    case LeagueLock::Outcome::Taken: return RecoverLeague(folder);
    case LeagueLock::Outcome::NotWritable:
      throw FileError("The league in " + AbsolutePath(folder) + " needs the recovery of a stopped deletion by " +
                      kWriterProgram + " on a folder it can write");
    case LeagueLock::Outcome::HeldByOther:
    case LeagueLock::Outcome::NoLocks: break;
  }
  return std::nullopt;
}

std::vector<std::string> MarkedForDeletion(const std::string& dataPath) {
  GolferFile file;
  file.Open(dataPath, FileAccess::ReadOnly);
  std::vector<std::string> keys;
  for (int n = 1; n <= file.RecordCount(); ++n) {
    const GolferRecord g = file.Read(n);
    if (g.teeType == '*') keys.push_back(TrimRight(g.keyName));
  }
  return keys;
}

}  // namespace fairlog
