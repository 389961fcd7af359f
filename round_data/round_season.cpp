// The rounds of a season from the league's files, and what is said of a
// round file that cannot be read (kept apart from the results, which work on
// rounds alone).
#include "records/league_files.h"
#include "round_data/round_results.h"
#include "safekeeping/backups.h"
#include "system/files.h"

namespace fairlog {

std::string DamagedRoundLine(const std::string& folder, const std::string& name, const std::string& why) {
  const std::string file = std::string(kRoundsFolder) + "/" + name + ".json";
  // The reason without the file's path in front, which the line names.
  const std::string path = folder + "/" + file + ": ";
  std::string line = file + " cannot be read (" + (why.starts_with(path) ? why.substr(path.size()) : why) + ")";
  for (const std::string& backup : ListBackups(folder)) {
    const std::string copy = std::string(kBackupFolder) + "/" + backup + "/" + file;
    try {
      const FileContents contents = ReadWholeFile(folder + "/" + copy);
      if (!contents.found) continue;
      ParseRound(contents.bytes, copy);
      return line + "; the backup " + backup + " holds it whole: " + copy;
    } catch (const FileError&) {
    }
  }
  return line + "; no backup holds it whole";
}

std::vector<Round> SeasonRounds(const std::string& folder, int& season, std::vector<std::string>* damaged) {
  std::vector<Round> all;
  std::vector<std::pair<std::string, std::string>> unread;  // name, why
  for (const std::string& name : ListRounds(folder)) {
    try {
      all.push_back(ReadRound(folder, name));
    } catch (const FileError& e) {
      if (damaged == nullptr) throw;
      unread.push_back({name, e.what()});
    }
  }
  if (season == 0 && !all.empty()) season = all.back().year;
  std::vector<Round> rounds;
  for (Round& r : all)
    if (r.year == season) rounds.push_back(std::move(r));
  // A damaged file's year is that of its name, YYYY-MM-DD.
  for (const auto& [name, why] : unread)
    if (season == 0 || name.starts_with(std::to_string(season) + "-"))
      damaged->push_back(DamagedRoundLine(folder, name, why));
  return rounds;
}

}  // namespace fairlog
