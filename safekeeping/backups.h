#pragma once
// Backups of a league: Backups/YYYY-MM-DD_HHMMSS/ (with -2, -3... when the
// name is taken) holding copies of the league's files (kLeagueEntries of
// records/league_files.h) under their own names. The main program makes one before the
// first change of a day and before every deletion.
#include <string>
#include <vector>

#include "records/league_files.h"
#include "system/clock.h"

namespace fairlog {

inline constexpr int kBackupsKept = 30;     // the newest ones, whatever their day
inline constexpr int kBackupDaysKept = 30;  // and the first one of each of these last days

// Whether name is one of the backup folders' names.
bool IsBackupName(const std::string& name);
// The backups in the league folder, newest first.
std::vector<std::string> ListBackups(const std::string& folder);
// Whether a backup carries the date of day.
bool HasBackupOf(const std::string& folder, const DateTime& day);
// Copies the league's entries (kLeagueEntries) into a new backup, built in a
// folder of its own (Backups/.making-NAME-XXXXXX, its maker holding a lock on
// .lock in it), flushed and renamed into place under a name no other backup
// has; returns its name. A backup that cannot be made throws FileError and
// leaves no part of itself. Left-overs of backups whose makers were stopped
// are removed first.
std::string MakeBackup(const std::string& folder, const DateTime& now);
// Copies one entry of the league folder (a file, or a folder with every file
// in it; each flushed, and the folder too) to another entry of it (into a
// backup, or out of one); one that is not there is skipped. A symbolic link
// is never followed: LinkRefused names it.
void CopyLeagueEntry(const std::string& folder, const std::string& from, const std::string& to, bool isFolder);
// The .making- folders in Backups/ whose maker was stopped (their .lock can
// be taken): the next backup removes them.
std::vector<std::string> StaleMakings(const std::string& folder);
void RemoveStaleMakings(const std::string& folder);
// Of the backup names given, those to remove: all but the newest
// kBackupsKept and the first backup of each of the last kBackupDaysKept days.
std::vector<std::string> BackupsToPrune(const std::vector<std::string>& names, const DateTime& today);
// Removes them, but never the backup named spare (one being restored); a
// folder that cannot be removed is left for the next time.
void PruneBackups(const std::string& folder, const DateTime& today, const std::string& spare = "");

}  // namespace fairlog
