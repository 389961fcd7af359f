#include "safekeeping/league_restore.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <sstream>

#include "records/league_files.h"
#include "safekeeping/backups.h"
#include "system/folder_entries.h"
#include "text/text.h"

namespace fairlog {
namespace {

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
      if (e.backedUp && e.restored && name == e.name)
        steps.push_back({name, e.folder, old == "kept", kind == "moved", removal == "removed"});
  }
  return steps;
}

// The kept entries back under their names: the league as it was.
void PutOldBack(const std::string& folder, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    const std::string old = s.name + kOldSuffix;
    if (s.hadOld && EntryExists(folder, old)) {
      if (s.moveAside && EntryExists(folder, s.name)) RemoveEntryTree(folder, s.name);
      // A link to the file still in force is only a second name.
      if (const int err = RenameEntryCall(folder, old, s.name))
        ThrowFileError(EntryPath(folder, old) + " -> " + EntryPath(folder, s.name), err);
      RemoveEntry(folder, old);
    } else if (!s.hadOld && EntryExists(folder, s.name) && !EntryExists(folder, s.name + kNewSuffix)) {
      RemoveEntryTree(folder, s.name);  // the league had none
    }
    RemoveEntryTree(folder, s.name + kNewSuffix);
  }
  SyncFolder(folder);
}

// The marker and the kept entries go: the restore is complete.
void Complete(const std::string& folder, const std::vector<Step>& steps) {
  RemoveEntry(folder, kRestoreMarker);
  SyncFolder(folder);
  for (const Step& s : steps) RemoveEntryTree(folder, s.name + kOldSuffix);
  SyncFolder(folder);
}

// Leftovers of a restore that never wrote its marker, or had removed it:
// copies not yet in place, and second names of files that are in force.
void RemoveUnmarked(const std::string& folder) {
  bool removed = false;
  for (const LeagueEntry& e : kLeagueEntries) {
    if (!e.backedUp) continue;
    for (const char* suffix : {kNewSuffix, kOldSuffix}) {
      const std::string entry = e.name + std::string(suffix);
      if (EntryExists(folder, entry)) {
        RemoveEntryTree(folder, entry);
        removed = true;
      }
    }
  }
  if (removed) SyncFolder(folder);
}

}  // namespace

std::vector<std::string> RestoreEntries(const std::string& folder, const std::string& backupName) {
  const std::string backup = std::string(kBackupFolder) + "/" + backupName;
  std::vector<Step> steps;
  const bool golfers = EntryExists(folder, backup + "/" + kDataFileName);
  for (const LeagueEntry& e : kLeagueEntries) {
    if (!e.backedUp) continue;
    const bool held = EntryExists(folder, backup + "/" + e.name), had = EntryExists(folder, e.name);
    if (e.restored && held) steps.push_back({e.name, e.folder, had, e.folder});
    if (e.restored && !held && had && e.withTheGolfers && golfers)
      steps.push_back({e.name, e.folder, true, e.folder, true});
  }
  RemoveUnmarked(folder);
  try {
    // A link in place of one of the league's entries is refused before
    // anything is changed: a restore replaces only the league's own files.
    for (const Step& s : steps) {
      struct stat st {};
      if (StatEntry(folder, s.name, st) && S_ISLNK(st.st_mode)) throw LinkRefused(EntryPath(folder, s.name));
    }
    // The copies beside their names, flushed; the current files kept by a
    // second name; then the marker. Until it is written nothing is changed.
    for (const Step& s : steps)
      if (!s.removal) CopyLeagueEntry(folder, backup + "/" + s.name, s.name + kNewSuffix, s.folder);
    for (Step& s : steps) {
      if (!s.hadOld || s.moveAside) continue;
      const int err = LinkEntryCall(folder, s.name, s.name + kOldSuffix);
      if (err == 0) continue;
      if (err != EPERM && err != EOPNOTSUPP && err != EXDEV)
        ThrowFileError(EntryPath(folder, s.name + kOldSuffix), err);
      s.moveAside = true;  // no hard links here
    }
    SyncFolder(folder);
    WriteEntrySynced(folder, kRestoreMarker, MarkerText(steps));
    SyncFolder(folder);
  } catch (const FileError& e) {
    try {
      RemoveEntry(folder, kRestoreMarker);
      RemoveUnmarked(folder);
    } catch (const FileError&) {
    }
    throw RestoreFailed(std::string(e.what()) + "; nothing was restored, the league's files are as they were");
  }
  std::vector<std::string> restored;
  try {
    for (const Step& s : steps) {
      if (s.moveAside && s.hadOld) {
        if (const int err = RenameEntryCall(folder, s.name, s.name + kOldSuffix))
          ThrowFileError(EntryPath(folder, s.name), err);
      }
      if (s.removal) {
        if (!s.moveAside) RemoveEntry(folder, s.name);
        restored.push_back(s.name + " (removed: the backup has none)");
        continue;
      }
      if (const int err = RenameEntryCall(folder, s.name + kNewSuffix, s.name))
        ThrowFileError(EntryPath(folder, s.name + kNewSuffix), err);
      restored.push_back(s.name);
    }
    SyncFolder(folder);
  } catch (const FileError& e) {
    try {
      PutOldBack(folder, steps);
      RemoveEntry(folder, kRestoreMarker);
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
  if (EntryExists(folder, kRestoreMarker)) return true;
  for (const LeagueEntry& e : kLeagueEntries)
    for (const char* suffix : {kNewSuffix, kOldSuffix})
      if (e.backedUp && EntryExists(folder, e.name + std::string(suffix))) return true;
  return false;
}

std::string RecoverRestore(const std::string& folder, bool act) {
  if (!HasRestoreLeftovers(folder)) return "";
  const FileContents marker = ReadEntry(folder, kRestoreMarker);
  if (!marker.found) {
    if (act) RemoveUnmarked(folder);
    return act ? "A stopped restore's unused copies were removed"
               : "recovery would remove a stopped restore's unused copies";
  }
  const std::vector<Step> steps = ReadMarker(marker.bytes);
  // The renames start only once the whole marker is on disk: a copy still
  // beside its name means they had not all been made.
  bool allInPlace = true;
  for (const LeagueEntry& e : kLeagueEntries)
    allInPlace = allInPlace && !(e.backedUp && EntryExists(folder, e.name + std::string(kNewSuffix)));
  for (const Step& s : steps) allInPlace = allInPlace && !(s.removal && EntryExists(folder, s.name));
  if (allInPlace) {
    if (act) Complete(folder, steps);
    return act ? "A stopped restore was finished: the backup's files are in force"
               : "recovery would finish the stopped restore: the backup's files are in place";
  }
  if (act) {
    PutOldBack(folder, steps);
    RemoveEntry(folder, kRestoreMarker);
    SyncFolder(folder);
    RemoveUnmarked(folder);
  }
  return act ? "A stopped restore was undone: the league's files are as they were before it"
             : "recovery would undo the stopped restore: the league's files go back to what they were";
}

}  // namespace fairlog
