/*
 * Copies the league's files into dated folders under the backup folder and thins those folders out
 * again. A folder's name is the only record of when it was made, so listing, finding and pruning
 * go by names that pass IsBackupName and ignore the rest. A backup is filled under a .making- name
 * and renamed last, so a half-filled one is not listed. BackupsToPrune decides from names and a
 * date alone; PruneBackups does the deleting.
 */
#include "data/backups.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <set>
#include <sys/stat.h>

#include "data/league_files.h"
#include "system/files.h"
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
  // The number is compared as a number: as text, -10 would come before -2.
  bool operator<(const Made& o) const { return stamp != o.stamp ? stamp < o.stamp : number < o.number; }
};

// The name must have passed IsBackupName: stoi throws when no digit follows the dash.
Made Parse(const std::string& name) {
  const int number = name.size() > 17 ? std::stoi(name.substr(18)) : 1;
  return {name.substr(0, 17), number, name};
}

void CopyInto(const std::string& from, const std::string& to) {
  const FileContents f = ReadWholeFile(from);
  // A league file that does not exist is skipped, so a backup may hold fewer files than the list
  // in MakeBackup.
  if (f.found) WriteFileSynced(to, f.bytes);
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
  // At most six digits after the dash (24 - 18), which keeps the number within an int for Parse.
  return n[17] == '-' && name.size() <= 24 && AllDigits(n.substr(18));
}

std::vector<std::string> ListBackups(const std::string& folder) {
  std::vector<Made> made;
  std::error_code ec;
  // A missing backup folder only sets ec, and the list comes out empty.
  for (const auto& entry : fs::directory_iterator(folder + "/" + kBackupFolder, ec)) {
    const std::string name = entry.path().filename().string();
    if (IsBackupName(name) && entry.is_directory(ec)) made.push_back(Parse(name));
  }
  // Sorting through reverse iterators puts the newest first with operator< alone.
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

std::string MakeBackup(const std::string& folder, const DateTime& now) {
  const std::string backups = folder + "/" + kBackupFolder;
  if (::mkdir(backups.c_str(), 0755) != 0 && errno != EEXIST) ThrowFileError(backups, errno);
  std::string name = NameOf(now);
  // A second backup within the same second gets -2, the next -3; the plain name counts as 1.
  for (int n = 2; FileExists(backups + "/" + name); ++n) name = NameOf(now) + "-" + std::to_string(n);
  const std::string making = backups + "/.making-" + name;
  std::error_code ec;
  // What a stopped run left under this working name would make the mkdir below fail.
  fs::remove_all(making, ec);
  try {
    if (::mkdir(making.c_str(), 0755) != 0) ThrowFileError(making, errno);
    for (const char* file :
         {kDataFileName, kHomeCourseFile, kAwayCourseFile, kArchiveFile, kSettingsFile, kHandicapLogFile})
      CopyInto(folder + "/" + file, making + "/" + file);
    // The copies' folder entries go to disk before the rename gives the backup its listed name.
    SyncFolderOf(making + "/" + kDataFileName);
    RenameFile(making, backups + "/" + name);
  } catch (const FileError&) {
    // The error code version is used so that a failed cleanup does not replace the error being
    // rethrown.
    fs::remove_all(making, ec);
    throw;
  }
  return name;
}

// Two rules keep a backup: it is among the newest kBackupsKept, or it is the first of its day
// within the last kBackupDaysKept days, today included. Names of another form are never returned
// for deletion.
std::vector<std::string> BackupsToPrune(const std::vector<std::string>& names, const DateTime& today) {
  std::vector<Made> made;
  for (const auto& name : names)
    if (IsBackupName(name)) made.push_back(Parse(name));
  std::sort(made.rbegin(), made.rend());  // newest first
  std::set<std::string> keep;
  for (std::size_t i = 0; i < made.size() && i < static_cast<std::size_t>(kBackupsKept); ++i) keep.insert(made[i].name);
  using namespace std::chrono;
  // Counting in sys_days carries the steps back across month and year ends.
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
    // insert says true only for a day's first backup: of one at 0900 and one at 1800, this rule
    // keeps the 0900 one.
    if (daysKept.count(dayOf) && firstOfDaySeen.insert(dayOf).second) keep.insert(it->name);
  }
  std::vector<std::string> prune;
  for (const auto& m : made)
    if (!keep.count(m.name)) prune.push_back(m.name);
  return prune;
}

void PruneBackups(const std::string& folder, const DateTime& today, const std::string& spare) {
  std::error_code ec;
  // The spare is kept whatever the rules say. A folder that cannot be removed is passed over, and
  // the next pruning meets it again.
  for (const auto& name : BackupsToPrune(ListBackups(folder), today))
    if (name != spare) fs::remove_all(folder + "/" + kBackupFolder + "/" + name, ec);
}

}  // namespace fairlog
