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

// What a backup holds and a restore puts back: one entry for each file or
// folder of the league, in the order a restore puts them in place (the data
// file last). A folder is copied whole, with every file in it. An entry that
// is not there is skipped by a backup; one that a backup does not hold is
// left as it is by a restore, unless it goes with the golfers: then a backup
// of the golfers without it was made when the league had none, and the
// restore removes the league's. DELETED.seq only grows: it is kept in
// backups, never put back. Names are given without a trailing "/" (a folder
// is "Rounds", folder true); a restore's work names add a suffix to them.
struct LeagueEntry {
  const char* name;
  bool folder;
  bool restored;
  bool withTheGolfers = false;
};
inline constexpr LeagueEntry kLeagueEntries[] = {
    {kHomeCourseFile, false, true},
    {kAwayCourseFile, false, true},
    {kHomeHolesFile, false, true},
    {kAwayHolesFile, false, true},
    {kArchiveFile, false, false},
    // The handicap rule and its history belong with the golfers' indexes.
    {kSettingsFile, false, true, true},
    {kHandicapLogFile, false, true, true},
    // The rounds of the week: the scores they posted are in the golfers'
    // records of the same backup.
    {kRoundsFolder, true, true, true},
    {kDataFileName, false, true},
};

}  // namespace fairlog
