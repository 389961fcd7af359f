/*
 * Turns the [handicap] table into a HandicapRule and answers questions about it by passing them to
 * the rule's RuleKind, with the settings where the kind takes them. Reading checks the key names
 * first, then picks the kind, then reads the values, and a bad one ends in the table's Fail. A
 * HandicapRule only points to its kind, so copies are cheap but the kind must outlive them. The
 * scoring record is the one answer added to here: it gets its index text and course names after
 * the kind has made it.
 */
#include "handicap/handicap_rule.h"

#include <algorithm>

#include "handicap/golfer_values.h"
#include "handicap/rule_kind.h"
#include "handicap/scoring_record.h"

namespace fairlog {
namespace {

constexpr long kMinAllowance = 1, kMaxAllowance = 100;
// The messages below spell these limits out as 1, 100 and 20, so a change here has to be made
// there too.
constexpr long kMostScores = GolferRecord::kScoreEntries;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "a, b or c".
std::string Listed(const std::vector<std::string>& items, std::string_view comma = ", ") {
  std::string out;
  // The first item gets no joiner and the last gets " or ", so one item stands alone and two make
  // "a or b" without a comma.
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? std::string(" or ") : std::string(comma)) + items[i];
  return out;
}

// "\"league\" or \"current\"", quoted or not.
std::string KindNames(bool quoted) {
  std::vector<std::string> names;
  for (const RuleKind* kind : RuleKinds()) names.push_back(quoted ? Quoted(kind->Name()) : std::string(kind->Name()));
  return Listed(names);
}

const RuleKind& KindOf(const SettingsTable& t) {
  const auto text = t.Text("rule");
  // No rule key means the first of RuleKinds(), the same kind the default constructor takes.
  if (!text) return *RuleKinds().front();
  for (const RuleKind* kind : RuleKinds())
    if (kind->Name() == *text) return *kind;
  // Nothing is returned after this, so the function relies on Fail not coming back.
  t.Fail("rule", Quoted(*text) + " is no rule; it is " + KindNames(true));
}

bool ShowsPlaying(const SettingsTable& t) {
  const auto text = t.Text("show");
  if (!text || *text == "course") return false;
  if (*text == "playing") return true;
  t.Fail("show", Quoted(*text) + " cannot be shown; it is \"course\" or \"playing\"");
}

int AllowanceOf(const SettingsTable& t) {
  const auto value = t.Whole("allowance");
  if (!value) return RuleSettings{}.allowance;
  // The range is checked on the value as read, before it is narrowed to int.
  if (*value < kMinAllowance || *value > kMaxAllowance)
    t.Fail("allowance", "is a percentage from 1 to 100 (95 for individual stroke play)");
  return static_cast<int>(*value);
}

// A whole number of the key from lowest to highest; absent, the default.
int WholeOf(const SettingsTable& t, std::string_view key, long lowest, long highest, int otherwise,
            const std::string& what) {
  const auto value = t.Whole(key);
  // The default is returned without a range check, so a caller must pass one that already fits.
  if (!value) return otherwise;
  if (*value < lowest || *value > highest) t.Fail(key, what);
  return static_cast<int>(*value);
}

// The average rule's keys: best from 1 to 20 scores, of from best to 20.
void ReadAverage(const SettingsTable& t, RuleSettings& s) {
  const RuleSettings defaults;
  s.best = WholeOf(t, "best", 1, kMostScores, defaults.best, "is a number of scores from 1 to 20");
  // An absent "of" grows with best so that it never falls below it: best = 8 alone gives 8 of 8,
  // while best = 2 keeps the default 5.
  const int of = std::max(defaults.of, s.best);
  s.of = WholeOf(t, "of", s.best, kMostScores, of,
                 "is a number of scores from best (" + std::to_string(s.best) + ") to 20");
  s.percent = WholeOf(t, "percent", 1, 100, defaults.percent, "is a percentage from 1 to 100");
}

}  // namespace

HandicapRule::HandicapRule() : kind_(RuleKinds().front()) {}

std::string_view HandicapRule::Name() const { return kind_->Name(); }
std::string_view HandicapRule::Words() const { return kind_->Words(); }

std::string HandicapRule::SettingValue(std::string_view key) const {
  if (key == "rule") return Quoted(Name());
  if (key == "allowance") return std::to_string(settings_.allowance);
  if (key == "best") return std::to_string(settings_.best);
  if (key == "of") return std::to_string(settings_.of);
  if (key == "percent") return std::to_string(settings_.percent);
  // Whatever key is left is taken for show, so a key added to kHandicapKeys needs its own line
  // above this one.
  return settings_.showPlaying ? "\"playing\"" : "\"course\"";
}

// Asked of the new rule about the old one; the kind compares its own settings with the whole of
// the earlier rule.
bool HandicapRule::KeepsIndexesOf(const HandicapRule& before) const { return kind_->KeepsIndexesOf(settings_, before); }

LeagueHistory HandicapRule::ReadHistory(const std::string& folder) const { return kind_->ReadHistory(folder); }

LeagueHistory::Change HandicapRule::ComputeIndex(GolferRecord& record, ScoreSlots& slots, LeagueHistory& history,
                                                 ScoreChange change, const DateTime& now, bool keep,
                                                 const std::optional<std::string>& played) const {
  return kind_->ComputeIndex(settings_, record, slots, history, change, now, keep, played);
}

LeagueHistory::Change HandicapRule::ComputeIndex(GolferRecord& record, LeagueHistory& history, ScoreChange change,
                                                 const DateTime& now, bool keep,
                                                 const std::optional<std::string>& played) const {
  // These slots live only for this call, so the record must already hold the scores the index is
  // to be made from.
  ScoreSlots slots;
  slots.LoadFrom(record);
  return ComputeIndex(record, slots, history, change, now, keep, played);
}

ExpectedIndex HandicapRule::Expected(const GolferRecord& golfer, const LeagueHistory& history,
                                     const DateTime& now) const {
  return kind_->Expected(settings_, golfer, history, now);
}

bool HandicapRule::UsesTheRulesTexts() const { return kind_->UsesTheRulesTexts(); }

std::optional<std::string> HandicapRule::ExistingHandicapRefusal(double handicap) const {
  return kind_->ExistingHandicapRefusal(handicap);
}

ScoringRecord HandicapRule::Record(const GolferRecord& golfer, const LeagueHistory& history, const CourseFiles& courses,
                                   const DateTime& now) const {
  ScoringRecord r = kind_->Record(settings_, golfer, history, now);
  r.index = IndexText(*this, golfer, "##.#");
  // A score played on the tees of the golfer at the home or away course.
  const TeeValues home = ValuesFor(courses.home, golfer.teeType), away = ValuesFor(courses.away, golfer.teeType);
  for (auto* rows : {&r.rows, &r.replaced})
    for (ScoringRow& row : *rows) {
      // The course is not stored with a score, so it is inferred from rating and slope, which must
      // both equal the values of the golfer's present tees. A score from other tees, or from
      // before the values changed, stays without a course name.
      const auto at = [&row](const TeeValues& t) {
        return t.selected && t.rating == row.entry.courseRating && t.slope == row.entry.slope;
      };
      // Home is tried first, so it names the score when both courses have the same rating and
      // slope.
      row.course = at(home) ? courses.home.Name() : at(away) ? courses.away.Name() : "";
    }
  return r;
}

bool HandicapRule::HasIndex(const GolferRecord& golfer) const { return kind_->HasIndex(settings_, golfer); }
int HandicapRule::ScoresUsed(const GolferRecord& golfer) const { return kind_->ScoresUsed(settings_, golfer); }

double HandicapRule::CourseHandicap(float index, const TeeValues& tees) const {
  return kind_->CourseHandicap(settings_, index, tees);
}

double HandicapRule::PlayingHandicap(float index, const TeeValues& tees) const {
  return kind_->PlayingHandicap(settings_, index, tees);
}

double HandicapRule::ShownHandicap(float index, const TeeValues& tees) const {
  return kind_->ShownHandicap(settings_, index, tees);
}

// The settings are not passed on here or for the holes of play, so those answers depend on the
// kind alone and no allowance or show value changes them.
std::optional<std::string> HandicapRule::RatingRefusal(double rating) const { return kind_->RatingRefusal(rating); }
HolePlay HandicapRule::HolesOfPlay() const { return kind_->HolesOfPlay(); }

int HandicapRule::ExistingHandicapScores() const { return kind_->ExistingHandicapScores(settings_); }

double HandicapRule::ScoreForHandicap(double handicap, float slope, float rating) const {
  return kind_->ScoreForHandicap(settings_, handicap, slope, rating);
}

std::span<const ExportedHandicap> HandicapRule::ExportedHandicaps() const { return kind_->ExportedHandicaps(); }

void HandicapRule::SortOrder(HandicapOrder& order, const std::vector<bool>& hasIndex) const {
  kind_->SortOrder(order, hasIndex);
}

std::span<const RuleKind* const> RuleKinds() {
  // The order matters: the first is the default, and messages list the names in this order. Rules
  // are compared by the kind's address, so each function here must return the same object on every
  // call.
  static const RuleKind* const kinds[] = {&LeagueRuleKind(), &CurrentRuleKind(), &AverageRuleKind()};
  return kinds;
}

HandicapRule ReadHandicapRule(const SettingsTable& table) {
  std::vector<std::string_view> keys;
  for (const HandicapKey& key : kHandicapKeys) keys.push_back(key.name);
  // Done before any value is read, so a misspelled key is refused instead of silently leaving its
  // setting at the default.
  table.OnlyKeys(keys);
  const RuleKind& kind = KindOf(table);
  RuleSettings settings;
  settings.allowance = AllowanceOf(table);
  settings.showPlaying = ShowsPlaying(table);
  // Read under every rule, not just the average one, so percent = 0 is refused even where the rule
  // makes no use of it.
  ReadAverage(table, settings);
  return HandicapRule(kind, settings);
}

HandicapRule ReadHandicapRule(const std::string& folder) {
  return ReadHandicapRule(LeagueSettings::Read(folder).Table(kHandicapTable));
}

HandicapRule HandicapRuleOf(std::string_view lines) {
  const std::string text = "[" + std::string(kHandicapTable) + "]\n" + std::string(lines) + "\n";
  return ReadHandicapRule(LeagueSettings::Parse(text, "League.toml").Table(kHandicapTable));
}

std::vector<std::string_view> ListedKeys(const HandicapRule& rule) {
  std::vector<std::string_view> keys;
  // A rule named "average" gets all six keys, another only the three whose rule is empty.
  for (const HandicapKey& key : kHandicapKeys)
    if (key.rule.empty() || key.rule == rule.Name()) keys.push_back(key.name);
  return keys;
}

std::string HandicapKeyNames() {
  std::vector<std::string> names;
  for (const HandicapKey& key : kHandicapKeys)
    names.push_back(std::string(kHandicapTable) + "." + std::string(key.name));
  return Listed(names);
}

std::string HandicapKeyValues() {
  std::string out;
  // Only the rule key has no values text; its names come from RuleKinds(), so a new kind appears
  // here by itself.
  for (const HandicapKey& key : kHandicapKeys)
    out += (out.empty() ? "" : "; ") + (key.values.empty() ? KindNames(false) : std::string(key.values));
  return out;
}

}  // namespace fairlog
