#pragma once
// The files of a league folder, by the names every program of the suite and
// every hand-made copy of a league know them.
namespace fairlog {

inline constexpr const char* kDataFileName = "LeagData.Ran";
inline constexpr const char* kHomeCourseFile = "HoCseDat.Seq";
inline constexpr const char* kAwayCourseFile = "AwCseDat.Seq";
// The holes of the home and the away course, for play hole by hole
// (handicap/course_holes.h).
inline constexpr const char* kHomeHolesFile = "HomeHoles.toml";
inline constexpr const char* kAwayHolesFile = "AwayHoles.toml";
inline constexpr const char* kArchiveFile = "DELETED.seq";
inline constexpr const char* kConfigFileName = "Configur.Dat";
// The league's settings (the handicap rule and what later features add), and
// the history of the indexes under the current rule.
inline constexpr const char* kSettingsFile = "League.toml";
inline constexpr const char* kHandicapLogFile = "Handicap.Log";
// The work files of a deletion: the rebuilt data file, and the old one's
// second name while the new one takes its place.
inline constexpr const char* kPurgeCopyFile = "GolfDele.DAT";
inline constexpr const char* kPurgeBackupFile = "LeagData.Bak";

// The rounds of the week, one file each (round_data/round.h).
inline constexpr const char* kRoundsFolder = "Rounds";

inline constexpr int kMaxGolfers = 500;

// The files one journalled step may change together (records/record_journal.h):
// the golfers, the index history that goes with their indexes, and the
// settings whose rule they are computed by.
inline constexpr const char* kJournalledFiles[] = {kDataFileName, kHandicapLogFile, kSettingsFile};

// One writer at a time (safekeeping/league_lock.h), and the journal of a
// record write under way (records/record_journal.h).
inline constexpr const char* kLockFileName = "LeagData.Lck";
inline constexpr const char* kJournalFile = "LeagData.Jnl";
// The backups, one folder each (safekeeping/backups.h), and the reports
// that could not be printed, saved whole.
inline constexpr const char* kBackupFolder = "Backups";
inline constexpr const char* kUnprintedFolder = "Unprinted";
// The list of a restore under way (safekeeping/league_restore.h).
inline constexpr const char* kRestoreMarker = "Restore.Pending";

// Every file and folder of the league, in one table: what a backup holds and
// a restore puts back, what fairlog check looks at, and what an export never
// replaces. Each is opened or made only as an entry of the league folder
// (system/folder_entries.h), never through a symbolic link.
//
// Those a backup holds come first, in the order a restore puts them in place
// (the data file last). A folder is copied whole, with every file in it. An
// entry that is not there is skipped by a backup; one that a backup does not
// hold is left as it is by a restore, unless it goes with the golfers: then
// a backup of the golfers without it was made when the league had none, and
// the restore removes the league's. DELETED.seq only grows: it is kept in
// backups, never put back. Names are given without a trailing "/" (a folder
// is "Rounds", folder true); a restore's work names add a suffix to them.
struct LeagueEntry {
  const char* name;
  bool folder = false;
  bool backedUp = false;
  bool restored = false;
  bool withTheGolfers = false;
  // A work file that a step of the suite leaves only when it was stopped.
  bool work = false;
};
inline constexpr LeagueEntry kLeagueEntries[] = {
    {.name = kHomeCourseFile, .backedUp = true, .restored = true},
    {.name = kAwayCourseFile, .backedUp = true, .restored = true},
    {.name = kHomeHolesFile, .backedUp = true, .restored = true},
    {.name = kAwayHolesFile, .backedUp = true, .restored = true},
    {.name = kArchiveFile, .backedUp = true},
    // The handicap rule and its history belong with the golfers' indexes.
    {.name = kSettingsFile, .backedUp = true, .restored = true, .withTheGolfers = true},
    {.name = kHandicapLogFile, .backedUp = true, .restored = true, .withTheGolfers = true},
    // The rounds of the week: the scores they posted are in the golfers'
    // records of the same backup.
    {.name = kRoundsFolder, .folder = true, .backedUp = true, .restored = true, .withTheGolfers = true},
    {.name = kDataFileName, .backedUp = true, .restored = true},
    // Written by hand for the tee-off schedules (fairlog demo makes one in a
    // new league); no program changes it.
    {.name = kConfigFileName},
    {.name = kLockFileName},
    {.name = kJournalFile, .work = true},
    {.name = kBackupFolder, .folder = true},
    {.name = kUnprintedFolder, .folder = true},
    {.name = kPurgeCopyFile, .work = true},
    {.name = kPurgeBackupFile, .work = true},
    {.name = kRestoreMarker, .work = true},
};

}  // namespace fairlog
