#include "data/purge_recovery.h"

#include <algorithm>
#include <iterator>
#include <sys/stat.h>
#include <vector>

#include "data/golfer_file.h"
#include "data/league_files.h"
#include "platform/files.h"
#include "text/text.h"

namespace fairlog {
namespace {

void Remove(const std::string& path) {
  RemoveFile(path);
  SyncFolderOf(path);
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa{}, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// The file's records, when it holds a whole number of them.
bool WholeRecords(const std::string& path, std::vector<std::string>& records) {
  const FileContents f = ReadWholeFile(path);
  if (!f.found || f.bytes.size() % GolferRecord::kSize != 0) return false;
  records.clear();
  for (std::size_t at = 0; at < f.bytes.size(); at += GolferRecord::kSize)
    records.push_back(f.bytes.substr(at, GolferRecord::kSize));
  return true;
}

bool WholeRecords(const std::string& path) {
  std::vector<std::string> records;
  return WholeRecords(path, records);
}

// A purge's old file holds every golfer of the new one, byte for byte, and
// besides them only the leavers, marked "*"; an operator's own copy of the
// data file holds no more than it.
bool IsPurgesOldFile(const std::string& oldPath, const std::string& newPath) {
  constexpr std::size_t kTeeType = 128;
  std::vector<std::string> older, newer, leavers;
  if (!WholeRecords(oldPath, older) || !WholeRecords(newPath, newer)) return false;
  std::sort(older.begin(), older.end());
  std::sort(newer.begin(), newer.end());
  if (!std::includes(older.begin(), older.end(), newer.begin(), newer.end())) return false;
  std::set_difference(older.begin(), older.end(), newer.begin(), newer.end(), std::back_inserter(leavers));
  return !leavers.empty() &&
         std::all_of(leavers.begin(), leavers.end(), [](const std::string& r) { return r[kTeeType] == '*'; });
}

RecoveryResult Completed() { return {"A stopped deletion was completed: the new LeagData.Ran is in force", false, false, {}}; }
RecoveryResult Undone(const char* what) { return {what, false, true, {}}; }
RecoveryResult Untouched(const std::string& what, const std::string& advice) { return {what, true, false, advice}; }

}  // namespace

bool HasPurgeLeftovers(const std::string& folder) {
  return FileExists(folder + "/" + kPurgeCopyFile) || FileExists(folder + "/" + kPurgeBackupFile);
}

RecoveryResult RecoverPurge(const std::string& folder) {
  const std::string data = folder + "/" + kDataFileName;
  const std::string copy = folder + "/" + kPurgeCopyFile;
  const std::string backup = folder + "/" + kPurgeBackupFile;
  const bool hasData = FileExists(data), hasCopy = FileExists(copy), hasBackup = FileExists(backup);
  if (hasBackup && hasCopy) {
    // The purge makes the backup name only once the copy is whole and on
    // disk: as a second name of the data file, or (without hard links) by
    // renaming the data file.
    const bool purgesBackup = !hasData || SameFile(data, backup);
    if (purgesBackup && WholeRecords(copy)) {
      RenameFile(copy, data);
      Remove(backup);
      return Completed();
    }
    if (!hasData && WholeRecords(backup)) {
      RenameFile(backup, data);
      Remove(copy);
      return Undone("A stopped deletion was undone: the old LeagData.Ran is back");
    }
    return Untouched("GolfDele.DAT and LeagData.Bak do not fit one deletion: nothing was touched",
                     std::string(hasData ? "LeagData.Ran, " : "") +
                         "GolfDele.DAT and LeagData.Bak are not the work files of one deletion; keep the one "
                         "that holds the league as LeagData.Ran and move the others out of the folder");
  }
  if (hasBackup && hasData) {
    // A purge stopped after the new file took the name, or after its
    // second name was made: the old file holds every golfer of the new one.
    if (SameFile(data, backup)) {
      Remove(backup);
      return {"A stopped deletion's second name LeagData.Bak was removed", false, false, {}};
    }
    if (IsPurgesOldFile(backup, data)) {
      Remove(backup);
      return {"A stopped deletion had completed: its LeagData.Bak was removed", false, false, {}};
    }
    return {"LeagData.Bak is not a deletion's leftover and was left as it is", false, false, {}};
  }
  if (hasBackup) {
    if (!WholeRecords(backup))
      return Untouched("LeagData.Bak alone is not a whole data file: nothing was touched",
                       "LeagData.Bak is not a whole data file and there is no LeagData.Ran; put the league's "
                       "data file back as LeagData.Ran");
    RenameFile(backup, data);
    return Undone("A stopped deletion was undone: the old LeagData.Ran is back");
  }
  if (hasCopy && hasData) {
    Remove(copy);
    return Undone("A stopped deletion was undone: the old LeagData.Ran was kept");
  }
  if (hasCopy)
    return Untouched("GolfDele.DAT without LeagData.Ran: nothing was touched",
                     "GolfDele.DAT was found without LeagData.Ran; look at it and, if it holds the league, "
                     "rename it LeagData.Ran");
  return {};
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
