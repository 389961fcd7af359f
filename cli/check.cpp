#include "cli/check.h"

#include <sys/stat.h>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "cli/course_exchange.h"
#include "cli/hole_columns.h"
#include "cli/round_exchange.h"
#include "handicap/golfer_history.h"
#include "handicap/handicap.h"
#include "handicap/handicap_by_rule.h"
#include "handicap/handicap_log.h"
#include "handicap/handicap_rule.h"
#include "handicap/league_settings.h"
#include "handicap/score_rule.h"
#include "records/course_stats.h"
#include "records/golfer_record.h"
#include "records/league_files.h"
#include "records/record_damage.h"
#include "records/record_journal.h"
#include "records/schedule_config.h"
#include "records/score_slots.h"
#include "round_data/nine_posting.h"
#include "round_data/round_settings.h"
#include "round_data/round_skins.h"
#include "safekeeping/backups.h"
#include "safekeeping/league_lock.h"
#include "safekeeping/league_restore.h"
#include "safekeeping/purge_recovery.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "text/cp437.h"
#include "text/numform.h"
#include "text/numtext.h"
#include "text/text.h"

namespace fairlog::cli {
namespace {

// Compares the stored bytes, not the values: 0.0 and -0.0 differ here though == calls them equal,
// and a NaN matches a NaN of the same bits.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// For values that are not finite only; callers test with std::isfinite first, as a plain number
// would come out as an infinity.
std::string Shown(float v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-infinity" : "infinity";
}

// Names a record by its number, counted from 1, and its key without the trailing blanks, as in
// "record 12 (SMITH)". The key is stored in code page 437 and must be converted for a UTF-8
// report.
std::string Who(int n, const GolferRecord& g) {
  return "record " + std::to_string(n) + " (" + Cp437ToUtf8(TrimRight(g.keyName)) + ")";
}

// The slots the handicap counts must hold what the score rule allows; a
// value that is no finite number is said already. Slots beyond the count are
// not used and may hold anything; with a count that is said to be wrong,
// which slots count is not known.
void CheckScoreRule(const std::string& who, const GolferRecord& g, int count, const HandicapRule& rule,
                    std::vector<std::string>& out) {
  for (int k = 1; k <= count; ++k) {
    for (const RefusedValue& r : EntryRefusals(g.Entry(k), rule)) {
      if (!std::isfinite(r.value)) continue;
      // Dates and scores are shown as whole numbers, the other values as the shortest text of a
      // single.
      const std::string value = r.which == ScoreValue::Date || r.which == ScoreValue::Score
                                    ? std::to_string(static_cast<int>(r.value))
                                    : ShortestSingle(static_cast<float>(r.value));
      out.push_back(who + ": the " + std::string(ValueName(r.which)) + " " + value + " of slot " + std::to_string(k) +
                    " is outside the rule: " + r.rule);
    }
  }
}

// What the stored indexes are checked against: the league's rule and the
// index history it keeps.
struct IndexRule {
  HandicapRule rule;
  LeagueHistory history;
  DateTime now;
};

// The index the golfer's scores give by the rule, and how that is said (an
// index of a history to a tenth, as it is kept); under a rule that keeps a
// history, what of his record and his history does not agree.
struct Expected {
  float index;
  std::string from;
  std::string shown;
  std::vector<std::string> problems;
};
Expected ExpectedIndexOf(const GolferRecord& g, const IndexRule& r) {
  const ExpectedIndex expected = r.rule.Expected(g, r.history, r.now);
  return {expected.index,
          expected.fromHistory ? "his history in " + std::string(kHandicapLogFile) + " gives" : "its scores give",
          expected.shown, expected.problems};
}

void CheckGolfer(int n, const GolferRecord& g, const IndexRule& rule, std::vector<std::string>& out) {
  const std::string who = Who(n, g);
  // A count that is wrong is the record's damage; with a count that is right,
  // the score rule names a counted slot without a score (a torn write) too.
  const std::optional<int> count = CountOf(g);
  if (!count)
    for (const std::string& damage : RecordDamage(g)) out.push_back(who + ": " + Cp437ToUtf8(damage));
  if (!std::isfinite(g.handicapIndex)) out.push_back(who + ": the handicap index is " + Shown(g.handicapIndex));
  for (int k = 1; k <= GolferRecord::kScoreEntries; ++k) {
    const ScoreEntry& e = g.Entry(k);
    if (!std::isfinite(e.courseRating))
      out.push_back(who + ": the course rating of slot " + std::to_string(k) + " is " + Shown(e.courseRating));
    if (!std::isfinite(e.slope))
      out.push_back(who + ": the slope of slot " + std::to_string(k) + " is " + Shown(e.slope));
  }
  if (count) CheckScoreRule(who, g, *count, rule.rule, out);
  const Expected expected = ExpectedIndexOf(g, rule);
  // A history that does not hold his scores is said once, with the repair.
  for (const std::string& p : expected.problems) out.push_back(who + ": " + p + "; fairlog history repair mends it");
  if (expected.problems.empty() && !SameBits(expected.index, g.handicapIndex) && std::isfinite(g.handicapIndex)) {
    // Indexes of the Rules' kind to a tenth, as they are kept.
    const std::string stored =
        rule.rule.UsesTheRulesTexts() ? TenthsText(TenthsOf(g.handicapIndex)) : ShortestSingle(g.handicapIndex);
    out.push_back(who + ": the stored index " + stored + " is not the one " + expected.from + " (" + expected.shown +
                  ")");
  }
  if (g.teeType == '*') out.push_back(who + " is marked for deletion; a deletion in Scorbox1 takes him out");
}

void CheckDataFile(const std::string& folder, const IndexRule& rule, std::vector<std::string>& out) {
  FileContents data;
  try {
    data = ReadEntry(folder, kDataFileName);
  } catch (const FileError& e) {
    out.push_back(std::string(kDataFileName) + " cannot be read: " + e.what());
    return;
  }
  if (!data.found) {
    out.push_back(std::string(kDataFileName) + " was not found: the folder holds no league yet");
    return;
  }
  const std::size_t records = data.bytes.size() / GolferRecord::kSize;
  if (const std::size_t rest = data.bytes.size() % GolferRecord::kSize)
    out.push_back(std::string(kDataFileName) + " ends in a partial record of " + std::to_string(rest) +
                  " bytes after record " + std::to_string(records));
  if (records > static_cast<std::size_t>(kMaxGolfers))
    out.push_back(std::string(kDataFileName) + " holds " + std::to_string(records) +
                  " records; the programs open at most " + std::to_string(kMaxGolfers));
  std::map<std::string, int> firstWith;
  for (std::size_t i = 0; i < records; ++i) {
    const int n = static_cast<int>(i) + 1;
    const GolferRecord g =
        GolferRecord::Decode(reinterpret_cast<const std::uint8_t*>(data.bytes.data()) + i * GolferRecord::kSize);
    CheckGolfer(n, g, rule, out);
    const auto [at, fresh] = firstWith.emplace(TrimRight(g.keyName), n);
    if (!fresh) out.push_back(Who(n, g) + " has the same key as record " + std::to_string(at->second));
  }
}

void CheckCourseFile(const std::string& folder, const char* name, const char* which, std::vector<std::string>& out) {
  FileContents f;
  try {
    f = ReadEntry(folder, name);
  } catch (const FileError& e) {
    out.push_back(std::string(name) + " (the " + which + " course) cannot be read: " + e.what());
    return;
  }
  if (!f.found) {
    out.push_back(std::string(name) + " (the " + which + " course) was not found; set it in Scorbox1");
    return;
  }
  const std::size_t fields = ParseItems(f.bytes, CourseStats::kFields).size();
  if (fields < static_cast<std::size_t>(CourseStats::kFields))
    out.push_back(std::string(name) + " (the " + which + " course) holds " + std::to_string(fields) +
                  " of its ten fields; the rest read as 0");
}

void CheckLeftovers(const std::string& folder, std::vector<std::string>& out) {
  if (!HasPurgeLeftovers(folder)) return;
  std::string found;
  for (const char* work : {kPurgeCopyFile, kPurgeBackupFile})
    if (EntryExists(folder, work)) found += std::string(found.empty() ? "" : " and ") + work;
  const std::string holder = LeagueLock::HeldBy(folder);
  if (!holder.empty()) {
    out.push_back(found + " found while a writer holds the league: a deletion may be in progress (" + holder + ")");
    return;
  }
  out.push_back(found + " left by a stopped deletion: " + ForeseeRecovery(folder).message);
}

// Asks for the lock holder first, as for a deletion. The false passed to RecoverRestore goes with
// the promise that a check changes nothing in the folder; only the text it returns is used.
void CheckRestore(const std::string& folder, std::vector<std::string>& out) {
  if (!HasRestoreLeftovers(folder)) return;
  const std::string holder = LeagueLock::HeldBy(folder);
  if (!holder.empty()) {
    out.push_back(std::string("A restore's work files found while a writer holds the league: a restore may be in "
                              "progress (") +
                  holder + ")");
    return;
  }
  out.push_back("A stopped restore left its work files: " + RecoverRestore(folder, false));
}

void CheckJournal(const std::string& folder, std::vector<std::string>& out) {
  const bool journal = EntryExists(folder, kJournalFile), staged = !StagedFiles(folder).empty();
  if (!journal && !staged) return;
  const std::string holder = LeagueLock::HeldBy(folder);
  if (!holder.empty()) {
    out.push_back(std::string(journal ? kJournalFile : "Files written along with a record") +
                  " found while a writer holds the league: a record may be being written (" + holder + ")");
    return;
  }
  out.push_back(journal
                    ? std::string(kJournalFile) + " is left by a stopped record write: " + ReplayJournal(folder, false)
                    : "Files are left by a record write that never began: " + ReplayJournal(folder, false));
}

void CheckBackups(const std::string& folder, std::vector<std::string>& out) {
  for (const std::string& name : StaleMakings(folder))
    out.push_back(std::string(kBackupFolder) + "/" + name + " was left by a backup that was stopped; the next backup " +
                  "removes it");
}

// The league's files and folders as the programs find them: a symbolic link
// in the place of one is refused by every program, and a folder's name
// taken by something else cannot be used (a file's is said by the reader
// of that file). Returns the names of the entries said here,
// which the checks of their contents pass by.
std::set<std::string> CheckEntries(const std::string& folder, std::vector<std::string>& out) {
  std::set<std::string> said;
  for (const LeagueEntry& e : kLeagueEntries) {
    struct stat st {};
    if (!StatEntry(folder, e.name, st)) continue;
    const std::string kept = e.folder ? "folder" : "file";
    if (S_ISLNK(st.st_mode))
      out.push_back(std::string(e.name) +
                    " is a symbolic link, which Fairlog does not follow out of the league folder; every program "
                    "refuses it until the " +
                    kept + " itself is put in its place");
    else if (e.folder && !S_ISDIR(st.st_mode))
      out.push_back(std::string(e.name) + " is not a folder, which the league keeps under this name");
    else
      continue;
    said.insert(e.name);
  }
  return said;
}

// League.toml: a setting that cannot be used, and the tables of no feature.
// Its rule, when it can be read, is the one the indexes are checked by.
IndexRule CheckSettings(const std::string& folder, const DateTime& now, const std::set<std::string>& said,
                        std::vector<std::string>& out) {
  IndexRule r;
  r.now = now;
  if (!said.count(kSettingsFile)) {
    try {
      const LeagueSettings settings = LeagueSettings::Read(folder);
      for (const auto& unknown : settings.Outside(kKnownSettingsTables))
        out.push_back(settings.Path() + " line " + std::to_string(unknown.line) + ": [" + unknown.name +
                      "] is no table of this version of Fairlog");
      r.rule = ReadHandicapRule(settings.Table(kHandicapTable));
      ReadPointsTable(settings.Table(kResultsTable));
      ReadFlightRule(settings.Table(kRoundTable));
      ReadSkinsSettings(settings.Table(kSkinsTable));
      ReadNinesSettings(settings.Table(kNinesTable));
    } catch (const SettingsError& e) {
      out.push_back(e.what());
    }
  }
  if (!said.count(kHandicapLogFile)) {
    try {
      r.history = r.rule.ReadHistory(folder);
      const auto& problems = r.history.Log().Problems();
      out.insert(out.end(), problems.begin(), problems.end());
      if (!problems.empty()) out.push_back(std::string(kHandicapLogFile) + ": fairlog history repair mends it");
    } catch (const FileError& e) {
      out.push_back(std::string(kHandicapLogFile) + " cannot be read: " + e.what());
    }
  }
  return r;
}

}  // namespace

std::vector<std::string> CheckLeague(const std::string& folder, const DateTime& now) {
  std::vector<std::string> out;
  const std::set<std::string> said = CheckEntries(folder, out);
  const auto sound = [&](std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (said.count(name)) return false;
    return true;
  };
  const IndexRule rule = CheckSettings(folder, now, said, out);
  if (sound({kDataFileName})) CheckDataFile(folder, rule, out);
  if (sound({kDataFileName, kPurgeCopyFile, kPurgeBackupFile, kLockFileName})) CheckLeftovers(folder, out);
  if (sound({kRestoreMarker, kLockFileName})) CheckRestore(folder, out);
  if (sound({kJournalFile, kDataFileName, kLockFileName})) CheckJournal(folder, out);
  if (sound({kBackupFolder})) CheckBackups(folder, out);
  if (sound({kHomeCourseFile})) CheckCourseFile(folder, kHomeCourseFile, "home", out);
  if (sound({kAwayCourseFile})) CheckCourseFile(folder, kAwayCourseFile, "away", out);
  if (sound({kHomeHolesFile, kAwayHolesFile, kHomeCourseFile, kAwayCourseFile})) CheckCourseHoles(folder, out);
  // A league that prints no tee-off schedules needs no Configur.Dat; one
  // that is there must be usable.
  if (sound({kConfigFileName}) && EntryExists(folder, kConfigFileName)) {
    const ScheduleConfig config = ReadScheduleConfig(folder + "/" + kConfigFileName);
    if (!config.usable) out.push_back(config.problem);
  }
  if (sound({kRoundsFolder, kArchiveFile, kDataFileName})) CheckRounds(folder, out);
  if (sound({kRoundsFolder})) CheckRoundHoles(folder, out);
  return out;
}

}  // namespace fairlog::cli
