#include "data/purge_recovery.h"

#include <cerrno>
#include <unistd.h>

#include "data/golfer_file.h"
#include "data/purge.h"
#include "platform/files.h"

namespace fairlog {
namespace {

void Remove(const std::string& path) {
  RemoveFile(path);
  SyncFolderOf(path);
}

}  // namespace

RecoveryResult RecoverPurge(const std::string& folder) {
  const std::string data = folder + "/" + kDataFileName;
  const std::string copy = folder + "/" + kPurgeCopyFile;
  const std::string backup = folder + "/" + kPurgeBackupFile;
  const bool hasData = FileExists(data), hasCopy = FileExists(copy), hasBackup = FileExists(backup);
  RecoveryResult r;
  if (hasBackup && hasCopy) {
    // The backup is made only after the copy is complete and on disk.
    RenameFile(copy, data);
    Remove(backup);
    r.message = "An interrupted deletion was completed";
  } else if (hasBackup && hasData) {
    Remove(backup);
    r.message = "A leftover LeagData.Bak was removed";
  } else if (hasBackup) {
    RenameFile(backup, data);
    r.message = "An interrupted deletion was undone";
  } else if (hasCopy && hasData) {
    Remove(copy);
    r.message = "An unfinished deletion was undone; run it again";
  } else if (hasCopy) {
    r.message = "GolfDele.DAT without LeagData.Ran: nothing was touched";
    r.mustEnd = true;
  }
  return r;
}

}  // namespace fairlog
