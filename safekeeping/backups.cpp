#include "safekeeping/backups.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <set>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "records/league_files.h"
#include "system/files.h"
#include "system/unique_fd.h"
#include "text/text.h"

namespace fairlog {
namespace {

namespace fs = std::filesystem;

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

// The folder a backup is built in, with its maker's lock held on .lock in it
// for as long as the maker works.
struct Making {
  std::string path;
  UniqueFd lock;
};

Making StartMaking(const std::string& backups, const std::string& name) {
  std::string pattern = backups + "/" + std::string(kMakingPrefix) + name + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) ThrowFileError(backups + "/" + std::string(kMakingPrefix) + name, errno);
  // The lock is taken before the file has its name, so that no other
  // backup ever finds a .lock that it can take while this one works.
  const std::string lock = pattern + "/" + kMakerLock, unnamed = lock + "-new";
  Making m{pattern, UniqueFd(::open(unnamed.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644))};
  if (!m.lock.Valid() || ::flock(m.lock.Get(), LOCK_EX | LOCK_NB) != 0 ||
      ::rename(unnamed.c_str(), lock.c_str()) != 0) {
    const int err = errno;
    std::error_code ec;
    fs::remove_all(pattern, ec);
    ThrowFileError(lock, err);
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
bool ClaimStale(const std::string& making, UniqueFd& lock) {
  lock.Reset(::open((making + "/" + kMakerLock).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (lock.Valid()) return ::flock(lock.Get(), LOCK_EX | LOCK_NB) == 0;
  struct stat st {};
  return errno == ENOENT && ::lstat(making.c_str(), &st) == 0 &&
         st.st_mtime + kUnlockedStaleSeconds < std::time(nullptr);
}

// Moves the finished folder to the name, or name-N past every -N of it there
// (a number freed by pruning is not used again: the backups' order is their
// names'), by a rename that never replaces, so that two backups in the same
// second each get a name of their own.
std::string TakeName(const std::string& making, const std::string& backups, const std::string& name) {
  int first = 1;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(backups, ec)) {
    const std::string other = entry.path().filename().string();
    if (IsBackupName(other) && other.starts_with(name)) first = std::max(first, Parse(other).number + 1);
  }
  for (int n = first;; ++n) {
    const std::string taken = n == 1 ? name : name + "-" + std::to_string(n);
    const std::string target = backups + "/" + taken;
    if (::renameat2(AT_FDCWD, making.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return taken;
    if (errno == EEXIST || errno == ENOTEMPTY) continue;
    if (errno != EINVAL && errno != ENOSYS) ThrowFileError(making + " -> " + target, errno);
    // Without RENAME_NOREPLACE: the name is taken by an exclusive mkdir,
    // and the finished folder renamed over that empty one.
    if (::mkdir(target.c_str(), 0755) != 0) {
      if (errno == EEXIST) continue;
      ThrowFileError(target, errno);
    }
    if (::rename(making.c_str(), target.c_str()) != 0) {
      const int err = errno;
      ::rmdir(target.c_str());
      ThrowFileError(making + " -> " + target, err);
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
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder + "/" + kBackupFolder, ec)) {
    const std::string name = entry.path().filename().string();
    if (IsBackupName(name) && entry.is_directory(ec)) made.push_back(Parse(name));
  }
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

void CopyLeagueEntry(const std::string& from, const std::string& to, bool folder) {
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0) {
    if (errno == ENOENT) return;
    ThrowFileError(from, errno);
  }
  if (S_ISLNK(st.st_mode)) throw FileError(from + ": is a symbolic link, which a backup does not follow");
  if (!folder) {
    const FileContents f = ReadWholeFile(from);
    if (f.found) WriteFileSynced(to, f.bytes);
    return;
  }
  if (!S_ISDIR(st.st_mode)) throw FileError(from + ": is not a folder");
  if (::mkdir(to.c_str(), 0755) != 0) ThrowFileError(to, errno);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(from, ec)) {
    const std::string name = entry.path().filename().string();
    CopyLeagueEntry(from + "/" + name, to + "/" + name, entry.is_directory(ec) && !entry.is_symlink(ec));
  }
  if (ec) ThrowFileError(from, ec.value());
  SyncFolder(to);
}

std::vector<std::string> StaleMakings(const std::string& folder) {
  std::vector<std::string> stale;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder + "/" + kBackupFolder, ec)) {
    const std::string name = entry.path().filename().string();
    UniqueFd lock;
    if (name.starts_with(kMakingPrefix) && !entry.is_symlink(ec) && entry.is_directory(ec) &&
        ClaimStale(entry.path().string(), lock))
      stale.push_back(name);
  }
  std::sort(stale.begin(), stale.end());
  return stale;
}

void RemoveStaleMakings(const std::string& folder) {
  const std::string backups = folder + "/" + kBackupFolder;
  bool removed = false;
  for (const std::string& name : StaleMakings(folder)) {
    const std::string path = backups + "/" + name;
    UniqueFd lock;
    if (!ClaimStale(path, lock)) continue;
    std::error_code ec;
    fs::remove_all(path, ec);
    removed = true;
  }
  if (!removed) return;
  try {
    SyncFolder(backups);
  } catch (const FileError&) {
    // Only leftovers went: the next backup removes what comes back.
  }
}

std::string MakeBackup(const std::string& folder, const DateTime& now) {
  const std::string backups = folder + "/" + kBackupFolder;
  MakeFolderSynced(backups);
  RemoveStaleMakings(folder);
  Making making = StartMaking(backups, NameOf(now));
  try {
    for (const LeagueEntry& entry : kLeagueEntries)
      CopyLeagueEntry(folder + "/" + entry.name, making.path + "/" + entry.name, entry.folder);
    SyncFolder(making.path);
    const std::string name = TakeName(making.path, backups, NameOf(now));
    SyncFolder(backups);
    return name;
  } catch (const FileError&) {
    std::error_code ec;
    fs::remove_all(making.path, ec);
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
  std::error_code ec;
  for (const auto& name : BackupsToPrune(ListBackups(folder), today))
    if (name != spare) fs::remove_all(folder + "/" + kBackupFolder + "/" + name, ec);
}

}  // namespace fairlog
