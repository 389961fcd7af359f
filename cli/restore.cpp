#include "cli/restore.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "cli/league_access.h"
#include "data/backups.h"
#include "data/golfer_record.h"
#include "data/league_files.h"
#include "data/purge_recovery.h"
#include "system/files.h"

namespace fairlog::cli {
namespace {

std::string GolfersIn(const FileContents& data) {
  const std::size_t n = data.bytes.size() / GolferRecord::kSize;
  return std::to_string(n) + (n == 1 ? " golfer" : " golfers");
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
    const FileContents data = ReadWholeFile(folder + "/" + kBackupFolder + "/" + name + "/" + kDataFileName);
    out << name << "  " << (data.found ? GolfersIn(data) : std::string("no ") + kDataFileName) << "\n";
  }
}

void RestoreBackup(const std::string& folder, const std::string& name, Clock& clock, std::ostream& out) {
  const auto names = ListBackups(folder);
  if (std::find(names.begin(), names.end(), name) == names.end())
    throw Failure("There is no backup " + name + " in " + AbsolutePath(folder + "/" + kBackupFolder) +
                  "; `fairlog restore` lists them");
  const WriterHold hold(folder, clock);
  const FileId dataFile = IdOfPath(folder + "/" + kDataFileName);
  if (HasPurgeLeftovers(folder))
    throw Failure("A stopped deletion's work files are in " + AbsolutePath(folder) +
                  "; start Scorbox1 to finish it, then restore");
  const std::string from = folder + "/" + kBackupFolder + "/" + name + "/";
  const FileContents data = ReadWholeFile(from + kDataFileName);
  if (data.found && (data.bytes.size() % GolferRecord::kSize != 0 ||
                     data.bytes.size() / GolferRecord::kSize > static_cast<std::size_t>(kMaxGolfers)))
    throw Failure(from + kDataFileName + " is not a whole data file of at most 500 golfers; nothing was restored");
  hold.Check(dataFile);
  const std::string before = BackupBeforeChange(folder, clock);
  hold.Check(dataFile);
  std::vector<std::string> restored;
  // The data file last: until it is back, the league's golfers are the ones
  // they were.
  for (const char* file : {kHomeCourseFile, kAwayCourseFile}) {
    const FileContents f = ReadWholeFile(from + file);
    if (!f.found) continue;
    ReplaceFileAtomically(folder + "/" + file, f.bytes);
    restored.push_back(file);
  }
  if (data.found) {
    ReplaceFileAtomically(folder + "/" + kDataFileName, data.bytes);
    restored.push_back(std::string(kDataFileName) + " (" + GolfersIn(data) + ")");
  }
  out << "Restored " << name << ":";
  for (std::size_t i = 0; i < restored.size(); ++i) out << (i ? ", " : " ") << restored[i];
  if (restored.empty()) out << " it holds none of the league's files";
  out << "\nThe league as it was before is in the backup " << before << "\n";
  // Only now, so that the backup just put back is never the one pruned.
  PruneAfterChange(folder, clock, name);
}

}  // namespace fairlog::cli
