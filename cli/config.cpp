#include "cli/config.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "cli/league_access.h"
#include "records/golfer_file.h"
#include "handicap/handicap_log.h"
#include "handicap/handicap_rule.h"
#include "records/league_files.h"
#include "handicap/league_settings.h"
#include "system/files.h"
#include "system/folder_entries.h"

namespace fairlog::cli {
namespace {

// The key of [handicap] that the name gives; a UsageError for any other.
const HandicapKey& KeyOf(const std::string& name) {
  const std::string prefix = std::string(kHandicapTable) + ".";
  const std::string key = name.starts_with(prefix) ? name.substr(prefix.size()) : "";
  const auto found = std::find_if(std::begin(kHandicapKeys), std::end(kHandicapKeys),
                                  [&](const HandicapKey& k) { return k.name == key; });
  if (found == std::end(kHandicapKeys))
    throw UsageError(name + " is no setting; the settings are " + HandicapKeyNames());
  return *found;
}

// The value as League.toml writes it: a whole number bare, a text quoted.
std::string TomlValue(const HandicapKey& handicapKey, const std::string& value) {
  const std::string key(handicapKey.name);
  if (handicapKey.whole) {
    if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
      throw Failure(std::string(kHandicapTable) + "." + key + ": " + value + " is not a whole number");
    return value;
  }
  if (value.find_first_of("\"\\\n\r") != std::string::npos)
    throw Failure(std::string(kHandicapTable) + "." + key + ": " + value + " cannot be a value");
  return "\"" + value + "\"";
}

// Every golfer's index under the rule; where the rule keeps a history, each
// one's starts again here. Returns how many golfers there are.
std::size_t RecomputeEveryIndex(const std::string& folder, const HandicapRule& rule, Clock& clock) {
  std::vector<GolferRecord> golfers = ReadLeagueRecords(folder);
  if (golfers.empty()) return 0;
  HandicapLog log = rule.ReadHistory(folder);
  const std::string day = DayOf(clock.Now());
  std::string history;
  for (GolferRecord& g : golfers) {
    if (const auto line = rule.ComputeIndex(g, log, ScoreChange::Start, day)) {
      log.Keep(*line);
      history += FormatHistoryLine(*line);
    }
  }
  WriteLeagueRecords(folder, golfers);
  if (!history.empty()) AppendToEntry(folder, kHandicapLogFile, history);
  return golfers.size();
}

}  // namespace

void ShowConfig(const std::string& folder, std::ostream& out) {
  const LeagueSettings settings = LeagueSettings::Read(folder);
  const HandicapRule rule = ReadHandicapRule(settings.Table(kHandicapTable));
  out << "# " << AbsolutePath(settings.Path())
      << (settings.Exists() ? "" : " is not there: every setting has its default") << "\n";
  for (const std::string_view key : ListedKeys(rule))
    out << kHandicapTable << "." << key << " = " << rule.SettingValue(key) << "\n";
}

void SetConfig(const std::string& folder, const std::string& name, const std::string& value, Clock& clock,
               std::ostream& out, std::ostream& err) {
  const HandicapKey& key = KeyOf(name);
  const std::string toml = TomlValue(key, value);
  const WriterHold hold(folder, clock);
  RecoverAsWriter(folder, err);
  const FileId data = IdOfEntry(folder, kDataFileName);
  const LeagueSettings settings = LeagueSettings::Read(folder);
  // A rule set again as it is keeps every golfer's history.
  std::optional<HandicapRule> before;
  try {
    before = ReadHandicapRule(settings.Table(kHandicapTable));
  } catch (const SettingsError&) {
  }
  std::string text;
  HandicapRule rule;
  try {
    text = settings.WithValue(kHandicapTable, key.name, toml);
    rule = ReadHandicapRule(LeagueSettings::Parse(text, settings.Path()).Table(kHandicapTable));
  } catch (const SettingsError& e) {
    throw Failure(std::string(e.what()) + "; nothing was changed");
  }
  hold.Check(data);
  const std::string backup = BackupBeforeChange(folder, clock);
  hold.Check(data);
  // The indexes first: the rule is in force once League.toml says so. A
  // setting that leaves the indexes as they are (the same rule set again,
  // an allowance) keeps every golfer's history.
  std::string recomputed;
  if (before ? !rule.KeepsIndexesOf(*before) : key.name == "rule") {
    const std::size_t n = RecomputeEveryIndex(folder, rule, clock);
    recomputed = "; " + std::to_string(n) + (n == 1 ? " golfer's index" : " golfers' indexes") + " recomputed under " +
                 std::string(rule.Words());
  }
  ReplaceEntry(folder, kSettingsFile, text);
  PruneAfterChange(folder, clock);
  out << name << " = " << rule.SettingValue(key.name) << " in " << kSettingsFile << recomputed
      << "; the league before it is in the backup " << backup << "\n";
}

}  // namespace fairlog::cli
