#include "safekeeping/backups.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <set>

#include "records/league_files.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "system/unique_fd.h"
#include "text/text.h"

namespace fairlog {
namespace {

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string NameOf(const DateTime& d) {
  return DayOf(d) + "_" + TwoDigits(d.hour) + TwoDigits(d.minute) + TwoDigits(d.second);
}

// Backups in the order they were made: by time, then by their -N.
struct Made {
  std::string stamp;  // YYYY-MM-DD_HHMMSS
  int number;         // 1, or N of -N
  std::string name;
  bool operator<(const Made& o) const { return stamp != o.stamp ? stamp < o.stamp : number < o.number; }
};

Made Parse(const std::string& name) {
  const int number = name.size() > 17 ? std::stoi(name.substr(18)) : 1;
  return {name.substr(0, 17), number, name};
}

constexpr std::string_view kMakingPrefix = ".making-";
constexpr const char* kMakerLock = ".lock";

std::string InBackups(const std::string& name) { return std::string(kBackupFolder) + "/" + name; }

// The folder a backup is built in (an entry of the league folder), with its
// maker's lock held on .lock in it for as long as the maker works.
struct Making {
  std::string entry;
  UniqueFd lock;
};

Making StartMaking(const std::string& folder, const std::string& name) {
  const std::string making = MakeUniqueEntryFolder(folder, InBackups(std::string(kMakingPrefix) + name + "-"));
  // The lock is taken before the file has its name, so that no other
  // backup ever finds a .lock that it can take while this one works.
  const std::string lock = making + "/" + kMakerLock, unnamed = lock + "-new";
  Making m{making, OpenEntry(folder, unnamed, O_RDWR | O_CREAT | O_EXCL)};
  int err = m.lock.Valid() ? 0 : errno;
  if (err == 0 && ::flock(m.lock.Get(), LOCK_EX | LOCK_NB) != 0) err = errno;
  if (err == 0) err = RenameEntryCall(folder, unnamed, lock);
  if (err != 0) {
    try {
      RemoveEntryTree(folder, making);
    } catch (const FileError&) {
    }
    ThrowFileError(EntryPath(folder, lock), err);
  }
  return m;
}

// A .making- folder without a .lock is at its maker's first instant (the
// lock is named once held), or its maker was stopped in that instant: after
// this long it is the latter.
constexpr std::time_t kUnlockedStaleSeconds = 600;

// Claims a .making- folder whose maker is no longer at work: its .lock taken
// (and held while the folder goes, so that it never goes twice at once), or
// no .lock there for long. Not valid, and false, while a maker works in it.
bool ClaimStale(const std::string& folder, const std::string& making, UniqueFd& lock) {
  try {
    lock = OpenEntry(folder, making + "/" + kMakerLock, O_RDONLY);
  } catch (const LinkRefused&) {
    return false;  // no maker's lock: somebody's own link, left alone
  }
  if (lock.Valid()) return ::flock(lock.Get(), LOCK_EX | LOCK_NB) == 0;
  struct stat st {};
  return errno == ENOENT && StatEntry(folder, making, st) && S_ISDIR(st.st_mode) &&
         st.st_mtime + kUnlockedStaleSeconds < std::time(nullptr);
}

// The names of the folders in Backups/ (a link is none); none when it cannot
// be read, but a link in its place is refused.
std::vector<std::string> FoldersInBackups(const std::string& folder) {
  std::vector<std::string> names;
  std::vector<FolderItem> items;
  try {
    items = ListEntryFolder(folder, kBackupFolder);
  } catch (const LinkRefused&) {
    throw;
  } catch (const FileError&) {
    return names;
  }
  for (const FolderItem& item : items)
    if (item.kind == FolderItem::Kind::Folder) names.push_back(item.name);
  return names;
}

// Moves the finished folder to the name, or name-N past every -N of it there
// (a number freed by pruning is not used again: the backups' order is their
// names'), by a rename that never replaces, so that two backups in the same
// second each get a name of their own.
std::string TakeName(const std::string& folder, const std::string& making, const std::string& name) {
  int first = 1;
  for (const std::string& other : FoldersInBackups(folder))
    if (IsBackupName(other) && other.starts_with(name)) first = std::max(first, Parse(other).number + 1);
  for (int n = first;; ++n) {
    const std::string taken = n == 1 ? name : name + "-" + std::to_string(n);
    const std::string target = InBackups(taken);
    const int err = RenameEntryCall(folder, making, target, RENAME_NOREPLACE);
    if (err == 0) return taken;
    if (err == EEXIST || err == ENOTEMPTY) continue;
    if (err != EINVAL && err != ENOSYS)
      ThrowFileError(EntryPath(folder, making) + " -> " + EntryPath(folder, target), err);
    // Without RENAME_NOREPLACE: the name is taken by an exclusive mkdir,
    // and the finished folder renamed over that empty one.
    if (!MakeEntryFolder(folder, target, false)) continue;
    if (const int again = RenameEntryCall(folder, making, target)) {
      RemoveEntryTree(folder, target);
      ThrowFileError(EntryPath(folder, making) + " -> " + EntryPath(folder, target), again);
    }
    return taken;
  }
}

}  // namespace

bool IsBackupName(const std::string& name) {
  // YYYY-MM-DD_HHMMSS, perhaps with -N
  if (name.size() < 17) return false;
  const std::string_view n(name);
  const bool stamp = AllDigits(n.substr(0, 4)) && n[4] == '-' && AllDigits(n.substr(5, 2)) && n[7] == '-' &&
                     AllDigits(n.substr(8, 2)) && n[10] == '_' && AllDigits(n.substr(11, 6));
  if (!stamp) return false;
  if (name.size() == 17) return true;
  return n[17] == '-' && name.size() <= 24 && AllDigits(n.substr(18));
}

std::vector<std::string> ListBackups(const std::string& folder) {
  std::vector<Made> made;
  for (const std::string& name : FoldersInBackups(folder))
    if (IsBackupName(name)) made.push_back(Parse(name));
  std::sort(made.rbegin(), made.rend());
  std::vector<std::string> names;
  for (const auto& m : made) names.push_back(m.name);
  return names;
}

bool HasBackupOf(const std::string& folder, const DateTime& day) {
  const std::string prefix = DayOf(day) + "_";
  for (const auto& name : ListBackups(folder))
    if (name.starts_with(prefix)) return true;
  return false;
}

void CopyLeagueEntry(const std::string& folder, const std::string& from, const std::string& to, bool isFolder) {
  struct stat st {};
  if (!StatEntry(folder, from, st)) return;
  if (S_ISLNK(st.st_mode)) throw LinkRefused(EntryPath(folder, from));
  if (!isFolder) {
    if (!S_ISREG(st.st_mode)) throw FileError(EntryPath(folder, from) + ": is not a file");
    const FileContents f = ReadEntry(folder, from);
    if (f.found) WriteEntrySynced(folder, to, f.bytes);
    return;
  }
  if (!S_ISDIR(st.st_mode)) throw FileError(EntryPath(folder, from) + ": is not a folder");
  if (!MakeEntryFolder(folder, to, false)) ThrowFileError(EntryPath(folder, to), EEXIST);
  for (const FolderItem& item : ListEntryFolder(folder, from)) {
    const std::string inner = from + "/" + item.name;
    if (item.kind == FolderItem::Kind::Link) throw LinkRefused(EntryPath(folder, inner));
    CopyLeagueEntry(folder, inner, to + "/" + item.name, item.kind == FolderItem::Kind::Folder);
  }
  SyncEntryFolder(folder, to);
}

std::vector<std::string> StaleMakings(const std::string& folder) {
  std::vector<std::string> stale;
  std::vector<std::string> names;
  try {
    names = FoldersInBackups(folder);
  } catch (const FileError&) {
    return stale;  // a link in place of Backups/ holds no backup of ours
  }
  for (const std::string& name : names) {
    UniqueFd lock;
    if (name.starts_with(kMakingPrefix) && ClaimStale(folder, InBackups(name), lock)) stale.push_back(name);
  }
  std::sort(stale.begin(), stale.end());
  return stale;
}

void RemoveStaleMakings(const std::string& folder) {
  bool removed = false;
  for (const std::string& name : StaleMakings(folder)) {
    UniqueFd lock;
    if (!ClaimStale(folder, InBackups(name), lock)) continue;
    try {
      RemoveEntryTree(folder, InBackups(name));
    } catch (const FileError&) {
      // Left for the next backup.
    }
    removed = true;
  }
  if (!removed) return;
  try {
    SyncEntryFolder(folder, kBackupFolder);
  } catch (const FileError&) {
    // Only leftovers went: the next backup removes what comes back.
  }
}

std::string MakeBackup(const std::string& folder, const DateTime& now) {
  MakeEntryFolder(folder, kBackupFolder);
  RemoveStaleMakings(folder);
  Making making = StartMaking(folder, NameOf(now));
  try {
    for (const LeagueEntry& entry : kLeagueEntries)
      if (entry.backedUp) CopyLeagueEntry(folder, entry.name, making.entry + "/" + entry.name, entry.folder);
    SyncEntryFolder(folder, making.entry);
    const std::string name = TakeName(folder, making.entry, NameOf(now));
    SyncEntryFolder(folder, kBackupFolder);
    return name;
  } catch (const FileError&) {
    try {
      RemoveEntryTree(folder, making.entry);
    } catch (const FileError&) {
    }
    throw;
  }
}

std::vector<std::string> BackupsToPrune(const std::vector<std::string>& names, const DateTime& today) {
  std::vector<Made> made;
  for (const auto& name : names)
    if (IsBackupName(name)) made.push_back(Parse(name));
  std::sort(made.rbegin(), made.rend());  // newest first
  std::set<std::string> keep;
  for (std::size_t i = 0; i < made.size() && i < static_cast<std::size_t>(kBackupsKept); ++i) keep.insert(made[i].name);
  using namespace std::chrono;
  const sys_days day0 = year_month_day{year{today.year}, month{static_cast<unsigned>(today.month)},
                                       std::chrono::day{static_cast<unsigned>(today.day)}};
  std::set<std::string> daysKept;
  for (int back = 0; back < kBackupDaysKept; ++back) {
    const year_month_day d{day0 - days{back}};
    daysKept.insert(std::to_string(static_cast<int>(d.year())) + "-" +
                    TwoDigits(static_cast<int>(static_cast<unsigned>(d.month()))) + "-" +
                    TwoDigits(static_cast<int>(static_cast<unsigned>(d.day()))));
  }
  std::set<std::string> firstOfDaySeen;
  for (auto it = made.rbegin(); it != made.rend(); ++it) {  // oldest first
    const std::string dayOf = it->stamp.substr(0, 10);
    if (daysKept.count(dayOf) && firstOfDaySeen.insert(dayOf).second) keep.insert(it->name);
  }
  std::vector<std::string> prune;
  for (const auto& m : made)
    if (!keep.count(m.name)) prune.push_back(m.name);
  return prune;
}

void PruneBackups(const std::string& folder, const DateTime& today, const std::string& spare) {
  std::vector<std::string> names;
  try {
    names = ListBackups(folder);
  } catch (const FileError&) {
    return;
  }
  for (const auto& name : BackupsToPrune(names, today)) {
    if (name == spare) continue;
    try {
      RemoveEntryTree(folder, InBackups(name));
    } catch (const FileError&) {
      // Left for the next time.
    }
  }
}

}  // namespace fairlog
