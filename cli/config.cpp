#include "cli/config.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "cli/league_access.h"
#include "cli/messages.h"
#include "handicap/handicap_by_rule.h"
#include "handicap/handicap_rule.h"
#include "handicap/league_settings.h"
#include "records/golfer_file.h"
#include "records/league_files.h"
#include "records/record_journal.h"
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
// one's starts again here. The changes of the records and the history.
std::vector<FileChange> RecomputeEveryIndex(const std::string& folder, const HandicapRule& rule,
                                            std::vector<GolferRecord>& league, const DateTime& now) {
  if (league.empty()) return {};
  LeagueHistory history = rule.ReadHistory(folder);
  if (const auto damage = history.LineDamage()) throw Failure(*damage);
  for (GolferRecord& g : league) rule.ComputeIndex(g, history, ScoreChange::Start, now);
  std::vector<FileChange> changes = {LeagueRecordsChange(league)};
  for (FileChange& c : history.Changes()) changes.push_back(std::move(c));
  return changes;
}

// What a switch of rule changes: how many golfers' indexes, and which caps
// and reductions of their histories under the rule before no longer apply.
struct SwitchEffects {
  std::size_t changed = 0;
  std::vector<std::string> lost;
};

SwitchEffects EffectsOf(const std::string& folder, const HandicapRule& before, const std::vector<GolferRecord>& was,
                        const std::vector<GolferRecord>& now, const DateTime& today) {
  SwitchEffects e;
  const LeagueHistory history = before.ReadHistory(folder);
  for (std::size_t i = 0; i < was.size() && i < now.size(); ++i) {
    const GolferRecord& g = was[i];
    if (g.handicapIndex != now[i].handicapIndex || before.HasIndex(g) != before.HasIndex(now[i])) ++e.changed;
    const auto h = history.Kept() ? history.Of(g, today) : std::nullopt;
    if (!h) continue;
    const Revision last = h->Revise().back();
    const std::string key = ShownStored(HistoryKey(g));
    if ((last.softCap || last.hardCap) && last.computed && last.line.after)
      e.lost.push_back(key + ": the " + (last.hardCap ? "hard" : "soft") + " cap no longer applies (" +
                       TenthsText(*last.line.after) + " held to the low index " + TenthsText(*last.low) + ", " +
                       TenthsText(*last.computed) + " without it)");
    int reduced = 0;
    Tenths most = 0;
    for (const HistoryItem& item : last.line.twenty)
      if (item.reduction > 0) ++reduced, most = std::max(most, item.reduction);
    if (reduced > 0)
      e.lost.push_back(key + ": the reductions of exceptional scores no longer apply (up to " + TenthsText(most) +
                       " on " + std::to_string(reduced) + (reduced == 1 ? " differential)" : " differentials)"));
  }
  return e;
}

void SayEffects(const SwitchEffects& e, std::size_t golfers, const HandicapRule& rule, std::ostream& out) {
  out << "Under " << rule.Words() << " " << e.changed << " of " << golfers << (golfers == 1 ? " golfer's" : " golfers'")
      << " indexes change" << (e.lost.empty() ? "" : "; what no longer applies:") << "\n";
  for (const std::string& line : e.lost) out << "  " << line << "\n";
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

void SetConfig(const std::string& folder, const std::string& name, const std::string& value, bool yes, Clock& clock,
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
  // The indexes, their history and League.toml that says which rule they
  // are under: one step. A setting that leaves the indexes as they are (the
  // same rule set again, an allowance) keeps every golfer's history. A
  // switch that changes them says what it changes before it is made.
  std::string recomputed;
  std::vector<FileChange> step;
  std::optional<SwitchEffects> effects;
  std::size_t golfers = 0;
  if (before ? !rule.KeepsIndexesOf(*before) : key.name == "rule") {
    const std::vector<GolferRecord> was = ReadLeagueRecords(folder);
    std::vector<GolferRecord> league = was;
    golfers = league.size();
    step = RecomputeEveryIndex(folder, rule, league, clock.Now());
    effects = EffectsOf(folder, before.value_or(HandicapRule{}), was, league, clock.Now());
    if (!yes && (effects->changed > 0 || !effects->lost.empty())) {
      SayEffects(*effects, golfers, rule, out);
      throw Failure("the switch to " + std::string(rule.Words()) +
                    " is made by the same command with --yes; nothing was changed");
    }
    recomputed = "; " + std::to_string(golfers) + (golfers == 1 ? " golfer's index" : " golfers' indexes") +
                 " recomputed under " + std::string(rule.Words());
  }
  hold.Check(data);
  const std::string backup = BackupBeforeChange(folder, clock);
  hold.Check(data);
  step.push_back(FileChange::Replace(kSettingsFile, text));
  CommitStep(folder, step);
  PruneAfterChange(folder, clock);
  out << name << " = " << rule.SettingValue(key.name) << " in " << kSettingsFile << recomputed
      << "; the league before it is in the backup " << backup << "\n";
  if (effects) SayEffects(*effects, golfers, rule, out);
}

}  // namespace fairlog::cli
