#pragma once
// The files of a league folder, by the names every program of the suite and
// every hand-made copy of a league know them.
namespace fairlog {

inline constexpr const char* kDataFileName = "LeagData.Ran";
inline constexpr const char* kHomeCourseFile = "HoCseDat.Seq";
inline constexpr const char* kAwayCourseFile = "AwCseDat.Seq";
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

inline constexpr int kMaxGolfers = 500;

}  // namespace fairlog
