#pragma once
// The rule the league computes its handicaps by, from the [handicap] table
// of League.toml. The rule is chosen once when a program opens the league
// and passed as a value to everything that computes or shows a handicap;
// every question the programs have about a rule is a question to this
// object, and each kind of rule (handicap/*_kind.cpp) answers it its own way.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "handicap/golfer_history.h"
#include "handicap/league_settings.h"
#include "records/golfer_record.h"
#include "records/score_slots.h"
#include "system/clock.h"

namespace fairlog {

struct TeeValues;
struct HandicapOrder;
struct CourseFiles;
struct ScoringRecord;
class RuleKind;

// How the scores changed: a new score in slot 1 (which may bring an
// exceptional score reduction), a correction of the slots (the history
// revised from the corrected score on), or a start of the history (a new
// golfer's first scores, the switch of rule: no reductions and no low index
// from before; the lines of a deleted golfer of the same key stay his).
enum class ScoreChange { NewScore, Correction, Start };

// The handicaps an export may carry beside the index; each rule adds some.
enum class ExportedHandicap { HomeCourse, AwayCourse, HomePlaying, AwayPlaying };

// How a rule plays hole by hole: the most a hole counts for handicap
// purposes (net double bogey, or the equitable stroke control table of the
// league's rule in its last edition before 2020), and how a nine's course
// handicap is made from the nine's own values, as the rule makes an
// eighteen-hole one: with the course rating less par added or not, a half
// going up or to the even neighbour.
struct HolePlay {
  enum class Limit { EquitableStrokeControl, NetDoubleBogey };
  Limit limit = Limit::EquitableStrokeControl;
  bool addsRatingLessPar = false;
  bool roundsHalfUp = false;
};

// The values of [handicap], each at its default when the key is absent.
struct RuleSettings {
  int allowance = 100;       // percent of the course handicap that is played
  bool showPlaying = false;  // show = "playing"
  // The average rule's: the best differentials of the latest scores, and
  // the percentage of their average that is the index.
  int best = 3, of = 5, percent = 100;
  bool operator==(const RuleSettings&) const = default;
};

// What the indexes stored are checked against: the index the rule gives
// the golfer, whether his history had a part in it, how it is said (an
// index of a history to a tenth, as the history keeps it), and what of his
// record and his history does not agree.
struct ExpectedIndex {
  float index = 0.0f;
  bool fromHistory = false;
  std::string shown;
  std::vector<std::string> problems;
};

class HandicapRule {
 public:
  // The league's own rule with every setting at its default.
  HandicapRule();
  HandicapRule(const RuleKind& kind, const RuleSettings& settings) : kind_(&kind), settings_(settings) {}

  // The rule's name in League.toml ("league") and in sentences ("the
  // league's rule").
  std::string_view Name() const;
  std::string_view Words() const;
  const RuleSettings& Settings() const { return settings_; }
  // The value a key of [handicap] has in this rule, as League.toml writes
  // it ("\"current\"", "95").
  std::string SettingValue(std::string_view key) const;
  // Whether the stored indexes computed under before stand under this rule
  // too; when not, a switch to this rule recomputes every golfer.
  bool KeepsIndexesOf(const HandicapRule& before) const;

  // The index history the rule builds on: the league folder's Handicap.Log
  // where the rule keeps one, else none (LeagueHistory::Kept() false).
  LeagueHistory ReadHistory(const std::string& folder) const;
  // Sets HandicapIndex and TotalScores of the record from the slots (the
  // slots' differential arrays are working space); where the rule keeps a
  // history, also its change, kept in history for the step that writes the
  // record (only worked out when keep is false). played: the play day of a
  // new score where its source gives one (YYYY-MM-DD). What the change did
  // to the index (nothing where the rule keeps no history).
  LeagueHistory::Change ComputeIndex(GolferRecord& record, ScoreSlots& slots, LeagueHistory& history,
                                     ScoreChange change, const DateTime& now, bool keep = true,
                                     const std::optional<std::string>& played = {}) const;
  // The same from the record's own scores.
  LeagueHistory::Change ComputeIndex(GolferRecord& record, LeagueHistory& history, ScoreChange change,
                                     const DateTime& now, bool keep = true,
                                     const std::optional<std::string>& played = {}) const;
  // The index the golfer's scores (and his history) give.
  ExpectedIndex Expected(const GolferRecord& golfer, const LeagueHistory& history, const DateTime& now) const;
  // Whether the screens and printouts name the index and the handicaps as
  // the Rules of Handicapping do ("HCAP INDEX", a plus index "+6.6"), not
  // with the design's texts.
  bool UsesTheRulesTexts() const;
  // The rule's refusal of a handicap a new golfer already has.
  std::optional<std::string> ExistingHandicapRefusal(double handicap) const;
  // The golfer's handicap record (handicap/scoring_record.h): his latest
  // scores, the course of each where it is the home or away course, and how
  // the index is made of them.
  ScoringRecord Record(const GolferRecord& golfer, const LeagueHistory& history, const CourseFiles& courses,
                       const DateTime& now) const;

  // False for a golfer who has no index yet ("NH" on screen and paper).
  bool HasIndex(const GolferRecord& golfer) const;
  // How many lowest differentials the golfer's index rests on.
  int ScoresUsed(const GolferRecord& golfer) const;
  // The course handicap of an index on the tees, and the playing handicap
  // (the allowance's share of it).
  double CourseHandicap(float index, const TeeValues& tees) const;
  double PlayingHandicap(float index, const TeeValues& tees) const;
  // What the course handicap places of the screens and printouts show.
  double ShownHandicap(float index, const TeeValues& tees) const;
  // The rule's own refusal of a course rating that the score rule takes.
  std::optional<std::string> RatingRefusal(double rating) const;
  // How the rule plays hole by hole.
  HolePlay HolesOfPlay() const;
  // How many scores a handicap a new golfer already has is turned into,
  // and the score of each on the tees: the score whose index gives the
  // handicap back to within the rounding of a stroke (a slope of 0, none,
  // counts as 113), rounded to a whole number, halves to even.
  int ExistingHandicapScores() const;
  double ScoreForHandicap(double handicap, float slope, float rating) const;

  // The handicaps the exports carry under this rule, in their order.
  std::span<const ExportedHandicap> ExportedHandicaps() const;
  // Puts entries 1..count of the order (record numbers, index + 20) in the
  // rule's handicap order and sets how many have an index; hasIndex is by
  // record number.
  void SortOrder(HandicapOrder& order, const std::vector<bool>& hasIndex) const;

  bool operator==(const HandicapRule& other) const { return kind_ == other.kind_ && settings_ == other.settings_; }

 private:
  const RuleKind* kind_;
  RuleSettings settings_;
};

// The settings of [handicap]; an unknown key or a bad value is a
// SettingsError naming the file, the line and the key.
HandicapRule ReadHandicapRule(const SettingsTable& table);
// The rule of the league folder (the league's own when League.toml or the
// table is missing).
HandicapRule ReadHandicapRule(const std::string& folder);
// The rule of lines of a [handicap] table ("rule = \"current\"").
HandicapRule HandicapRuleOf(std::string_view lines);

// The keys of [handicap]: a value a whole number or a text, the rule that
// reads it (empty: every rule), whose settings list it, and the values it
// takes in words (the rule's: the names of the rules).
struct HandicapKey {
  std::string_view name;
  bool whole;
  std::string_view rule;
  std::string_view values;
};
inline constexpr std::string_view kHandicapTable = "handicap";
inline constexpr HandicapKey kHandicapKeys[] = {
    {"rule", false, {}, {}},
    {"allowance", true, {}, "a percentage"},
    {"show", false, {}, "course or playing"},
    {"best", true, "average", "a number of scores"},
    {"of", true, "average", "a number of scores"},
    {"percent", true, "average", "a percentage"},
};
// The keys the settings of the rule list, in the order of the table.
std::vector<std::string_view> ListedKeys(const HandicapRule& rule);
// For the command line: "handicap.rule, handicap.allowance or
// handicap.show", and what they take, "league or current; a percentage; ...".
std::string HandicapKeyNames();
std::string HandicapKeyValues();

}  // namespace fairlog
