#pragma once
// One kind of handicap rule: what HandicapRule asks, answered with the
// rule's settings. Each kind is one object, made once; a rule is a kind and
// its settings. Only the handicap folder sees this.
#include "handicap/current_rule.h"
#include "handicap/golfer_values.h"
#include "handicap/handicap_order.h"
#include "handicap/handicap_rule.h"
#include "handicap/scoring_record.h"

namespace fairlog {

class RuleKind {
 public:
  RuleKind() = default;
  RuleKind(const RuleKind&) = delete;
  RuleKind& operator=(const RuleKind&) = delete;
  virtual ~RuleKind() = default;

  virtual std::string_view Name() const = 0;
  virtual std::string_view Words() const = 0;
  // Whether indexes computed by before stand under this kind with s.
  virtual bool KeepsIndexesOf(const RuleSettings& s, const HandicapRule& before) const = 0;

  virtual LeagueHistory ReadHistory(const std::string& folder) const = 0;
  virtual LeagueHistory::Change ComputeIndex(const RuleSettings& s, GolferRecord& record, ScoreSlots& slots,
                                             LeagueHistory& history, ScoreChange change, const DateTime& now, bool keep,
                                             const std::optional<std::string>& played) const = 0;
  virtual ExpectedIndex Expected(const RuleSettings& s, const GolferRecord& golfer, const LeagueHistory& history,
                                 const DateTime& now) const = 0;
  virtual bool UsesTheRulesTexts() const = 0;
  virtual std::optional<std::string> ExistingHandicapRefusal(double handicap) const = 0;

  virtual bool HasIndex(const RuleSettings& s, const GolferRecord& golfer) const = 0;
  virtual int ScoresUsed(const RuleSettings& s, const GolferRecord& golfer) const = 0;
  virtual double CourseHandicap(const RuleSettings& s, float index, const TeeValues& tees) const = 0;
  virtual double PlayingHandicap(const RuleSettings& s, float index, const TeeValues& tees) const = 0;
  virtual double ShownHandicap(const RuleSettings& s, float index, const TeeValues& tees) const = 0;
  virtual std::optional<std::string> RatingRefusal(double rating) const = 0;
  virtual HolePlay HolesOfPlay() const = 0;
  virtual int ExistingHandicapScores(const RuleSettings& s) const = 0;
  virtual double ScoreForHandicap(const RuleSettings& s, double handicap, float slope, float rating) const = 0;

  virtual ScoringRecord Record(const RuleSettings& s, const GolferRecord& golfer, const LeagueHistory& history,
                               const DateTime& now) const = 0;

  virtual std::span<const ExportedHandicap> ExportedHandicaps() const = 0;
  virtual void SortOrder(HandicapOrder& order, const std::vector<bool>& hasIndex) const = 0;
};

// The kinds, by their names in League.toml; the first is the default.
std::span<const RuleKind* const> RuleKinds();
const RuleKind& LeagueRuleKind();
const RuleKind& CurrentRuleKind();
const RuleKind& AverageRuleKind();

// Each kind's handicap record of a golfer (handicap/scoring_record.cpp).
ScoringRecord LeagueScoringRecord(const GolferRecord& golfer);
ScoringRecord CurrentScoringRecord(const GolferRecord& golfer, const LeagueHistory& history, const DateTime& now);
ScoringRecord AverageScoringRecord(const RuleSettings& s, const GolferRecord& golfer);

// The tees of a golfer as the current rule's formulas take them.
inline TeeFigures FiguresOf(const TeeValues& tees) { return {tees.rating, tees.slope, tees.par}; }

}  // namespace fairlog
