// The league's own rule, the default: the index as ComputeHandicap has
// always made it, a course handicap of index x slope / 113 halves to even,
// an index for every golfer, and no history.
#include <cmath>

#include "handicap/handicap.h"
#include "handicap/rule_kind.h"
#include "handicap/score_entry.h"
#include "text/numform.h"

namespace fairlog {
namespace {

constexpr ExportedHandicap kExported[] = {ExportedHandicap::HomeCourse, ExportedHandicap::AwayCourse};
constexpr int kExistingScores = 5;

class LeagueKind final : public RuleKind {
 public:
  std::string_view Name() const override { return "league"; }
  std::string_view Words() const override { return "the league's rule"; }
  bool KeepsIndexesOf(const RuleSettings&, const HandicapRule& before) const override {
    return before.Name() == Name();
  }

  LeagueHistory ReadHistory(const std::string&) const override { return {}; }
  LeagueHistory::Change ComputeIndex(const RuleSettings&, GolferRecord& record, ScoreSlots& slots, LeagueHistory&,
                                     ScoreChange, const DateTime&, bool,
                                     const std::optional<std::string>&) const override {
    ComputeHandicap(record, slots);
    return {};
  }
  ExpectedIndex Expected(const RuleSettings&, const GolferRecord& golfer, const LeagueHistory&,
                         const DateTime&) const override {
    GolferRecord computed = golfer;
    ScoreSlots slots;
    slots.LoadFrom(golfer);
    ComputeHandicap(computed, slots);
    return {computed.handicapIndex, false, ShortestSingle(computed.handicapIndex), {}};
  }
  // The design's texts, as they always were.
  bool UsesTheRulesTexts() const override { return false; }
  std::optional<std::string> ExistingHandicapRefusal(double) const override { return std::nullopt; }

  bool HasIndex(const RuleSettings&, const GolferRecord&) const override { return true; }
  int ScoresUsed(const RuleSettings&, const GolferRecord& golfer) const override {
    return DifferentialsUsed(golfer.ScoreCount());
  }
  double CourseHandicap(const RuleSettings&, float index, const TeeValues& tees) const override {
    return fairlog::CourseHandicap(index, tees.slope);
  }
  // The league's course handicap is a whole number; the allowance's share of
  // it is whole hundredths, so a half is exact and goes up.
  double PlayingHandicap(const RuleSettings& s, float index, const TeeValues& tees) const override {
    const double hundredths = fairlog::CourseHandicap(index, tees.slope) * s.allowance;
    return std::floor((hundredths + 50.0) / 100.0);
  }
  // The course handicap whatever the settings say.
  double ShownHandicap(const RuleSettings& s, float index, const TeeValues& tees) const override {
    return CourseHandicap(s, index, tees);
  }
  std::optional<std::string> RatingRefusal(double) const override { return std::nullopt; }
  // The equitable stroke control table; a nine's course handicap as the
  // eighteen's, index x slope / 113, a half to even.
  HolePlay HolesOfPlay() const override { return {HolePlay::Limit::EquitableStrokeControl, false, false}; }
  int ExistingHandicapScores(const RuleSettings&) const override { return kExistingScores; }
  double ScoreForHandicap(const RuleSettings&, double handicap, float slope, float rating) const override {
    return fairlog::ScoreForHandicap(handicap, slope, rating);
  }

  ScoringRecord Record(const RuleSettings&, const GolferRecord& golfer, const LeagueHistory&,
                       const DateTime&) const override {
    return LeagueScoringRecord(golfer);
  }

  std::span<const ExportedHandicap> ExportedHandicaps() const override { return kExported; }
  void SortOrder(HandicapOrder& order, const std::vector<bool>&) const override {
    SortHandicapOrder(order);
    order.indexed = order.count;
  }
};

}  // namespace

const RuleKind& LeagueRuleKind() {
  static const LeagueKind kind;
  return kind;
}

}  // namespace fairlog
