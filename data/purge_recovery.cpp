#include "data/purge_recovery.h"

#include <cerrno>
#include <unistd.h>

#include "data/golfer_file.h"
#include "data/purge.h"
#include "platform/files.h"

namespace fairlog {
namespace {

void Remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowFileError(path, errno);
  SyncFolderOf(path);
}

void Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowFileError(from + " -> " + to, errno);
  SyncFolderOf(to);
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
    Rename(copy, data);
    Remove(backup);
    r.message = "An interrupted deletion was completed";
  } else if (hasBackup && hasData) {
    Remove(backup);
    r.message = "A leftover LeagData.Bak was removed";
  } else if (hasBackup) {
    Rename(backup, data);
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
