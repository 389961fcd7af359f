#include "safekeeping/league_restore.h"

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "safekeeping/backups.h"
#include "records/league_files.h"
#include "text/text.h"

namespace fairlog {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNewSuffix = ".restore-new";
constexpr const char* kOldSuffix = ".restore-old";

// One entry of a restore: its name, whether it is a folder, whether the
// league had one before (else putting it back takes the restored one away),
// and whether the one it had is moved aside after the marker is written
// rather than kept by a hard link before it (a folder, or a file system
// without hard links).
struct Step {
  std::string name;
  bool folder = false;
  bool hadOld = false;
  bool moveAside = false;
  bool removal = false;  // the backup has none: the league's goes
};

std::string MarkerText(const std::vector<Step>& steps) {
  std::string text;
  for (const Step& s : steps)
    text += s.name + "\t" + (s.moveAside ? "moved" : "linked") + "\t" + (s.hadOld ? "kept" : "new") +
            (s.removal ? "\tremoved" : "") + "\n";
  return text;
}

std::vector<Step> ReadMarker(const std::string& text) {
  std::vector<Step> steps;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const auto fields = TabFields(line, 4);
    const std::string &name = fields[0], &kind = fields[1], &old = fields[2], &removal = fields[3];
    // Only the entries a restore puts back are ever acted on.
    for (const LeagueEntry& e : kLeagueEntries)
      if (e.restored && name == e.name)
        steps.push_back({name, e.folder, old == "kept", kind == "moved", removal == "removed"});
  }
  return steps;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

void RemoveTree(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  if (ec) ThrowFileError(path, ec.value());
}

// The kept entries back under their names: the league as it was.
void PutOldBack(const std::string& folder, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    const std::string path = folder + "/" + s.name, old = path + kOldSuffix;
    if (s.hadOld && Exists(old)) {
      if (s.moveAside && Exists(path)) RemoveTree(path);
      // A link to the file still in force is only a second name.
      if (::rename(old.c_str(), path.c_str()) != 0) ThrowFileError(old + " -> " + path, errno);
      RemoveFile(old);
    } else if (!s.hadOld && Exists(path) && !Exists(path + kNewSuffix)) {
      RemoveTree(path);  // the league had none
    }
    RemoveTree(path + kNewSuffix);
  }
  SyncFolder(folder);
}

// The marker and the kept entries go: the restore is complete.
void Complete(const std::string& folder, const std::vector<Step>& steps) {
  RemoveFile(folder + "/" + kRestoreMarker);
  SyncFolder(folder);
  for (const Step& s : steps) RemoveTree(folder + "/" + s.name + kOldSuffix);
  SyncFolder(folder);
}

// Leftovers of a restore that never wrote its marker, or had removed it:
// copies not yet in place, and second names of files that are in force.
void RemoveUnmarked(const std::string& folder) {
  bool removed = false;
  for (const LeagueEntry& e : kLeagueEntries) {
    for (const char* suffix : {kNewSuffix, kOldSuffix}) {
      const std::string path = folder + "/" + e.name + suffix;
      if (Exists(path)) {
        RemoveTree(path);
        removed = true;
      }
    }
  }
  if (removed) SyncFolder(folder);
}

}  // namespace

std::vector<std::string> RestoreEntries(const std::string& folder, const std::string& backup) {
  std::vector<Step> steps;
  const bool golfers = Exists(backup + "/" + kDataFileName);
  for (const LeagueEntry& e : kLeagueEntries) {
    const bool held = Exists(backup + "/" + e.name), had = Exists(folder + "/" + e.name);
    if (e.restored && held) steps.push_back({e.name, e.folder, had, e.folder});
    if (e.restored && !held && had && e.withTheGolfers && golfers)
      steps.push_back({e.name, e.folder, true, e.folder, true});
  }
  RemoveUnmarked(folder);
  const std::string marker = folder + "/" + kRestoreMarker;
  try {
    // The copies beside their names, flushed; the current files kept by a
    // second name; then the marker. Until it is written nothing is changed.
    for (const Step& s : steps)
      if (!s.removal) CopyLeagueEntry(backup + "/" + s.name, folder + "/" + s.name + kNewSuffix, s.folder);
    for (Step& s : steps) {
      const std::string path = folder + "/" + s.name;
      if (!s.hadOld || s.moveAside || ::link(path.c_str(), (path + kOldSuffix).c_str()) == 0) continue;
      if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV) ThrowFileError(path + kOldSuffix, errno);
      s.moveAside = true;  // no hard links here
    }
    SyncFolder(folder);
    WriteFileSynced(marker, MarkerText(steps));
    SyncFolder(folder);
  } catch (const FileError& e) {
    try {
      RemoveFile(marker);
      RemoveUnmarked(folder);
    } catch (const FileError&) {
    }
    throw RestoreFailed(std::string(e.what()) + "; nothing was restored, the league's files are as they were");
  }
  std::vector<std::string> restored;
  try {
    for (const Step& s : steps) {
      const std::string path = folder + "/" + s.name;
      if (s.moveAside && s.hadOld && ::rename(path.c_str(), (path + kOldSuffix).c_str()) != 0)
        ThrowFileError(path, errno);
      if (s.removal) {
        if (!s.moveAside) RemoveFile(path);
        restored.push_back(s.name + " (removed: the backup has none)");
        continue;
      }
      if (::rename((path + kNewSuffix).c_str(), path.c_str()) != 0) ThrowFileError(path + kNewSuffix, errno);
      restored.push_back(s.name);
    }
    SyncFolder(folder);
  } catch (const FileError& e) {
    try {
      PutOldBack(folder, steps);
      RemoveFile(marker);
      SyncFolder(folder);
    } catch (const FileError& again) {
      throw RestoreFailed(std::string(e.what()) + "; putting the league's files back failed too (" + again.what() +
                          "): " + kRestoreMarker + " stays, and the next writer finishes the undoing");
    }
    throw RestoreFailed(std::string(e.what()) + "; nothing was restored, the league's files are as they were");
  }
  try {
    Complete(folder, steps);
  } catch (const FileError& e) {
    throw RestoreFailed(std::string(e.what()) + "; the backup's files are in force, and the next writer tidies up");
  }
  return restored;
}

bool HasRestoreLeftovers(const std::string& folder) {
  if (Exists(folder + "/" + kRestoreMarker)) return true;
  for (const LeagueEntry& e : kLeagueEntries)
    for (const char* suffix : {kNewSuffix, kOldSuffix})
      if (Exists(folder + "/" + e.name + suffix)) return true;
  return false;
}

std::string RecoverRestore(const std::string& folder, bool act) {
  if (!HasRestoreLeftovers(folder)) return "";
  const FileContents marker = ReadWholeFile(folder + "/" + kRestoreMarker);
  if (!marker.found) {
    if (act) RemoveUnmarked(folder);
    return act ? "A stopped restore's unused copies were removed"
               : "recovery would remove a stopped restore's unused copies";
  }
  const std::vector<Step> steps = ReadMarker(marker.bytes);
  // The renames start only once the whole marker is on disk: a copy still
  // beside its name means they had not all been made.
  bool allInPlace = true;
  for (const LeagueEntry& e : kLeagueEntries) allInPlace = allInPlace && !Exists(folder + "/" + e.name + kNewSuffix);
  for (const Step& s : steps) allInPlace = allInPlace && !(s.removal && Exists(folder + "/" + s.name));
  if (allInPlace) {
    if (act) Complete(folder, steps);
    return act ? "A stopped restore was finished: the backup's files are in force"
               : "recovery would finish the stopped restore: the backup's files are in place";
  }
  if (act) {
    PutOldBack(folder, steps);
    RemoveFile(folder + "/" + kRestoreMarker);
    SyncFolder(folder);
    RemoveUnmarked(folder);
  }
  return act ? "A stopped restore was undone: the league's files are as they were before it"
             : "recovery would undo the stopped restore: the league's files go back to what they were";
}

}  // namespace fairlog
