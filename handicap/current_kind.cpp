// The current rules of handicapping (current_rule.h): the index from the
// lowest differentials and the golfer's history in Handicap.Log, "NH" under
// three scores, course handicaps with the course rating less par, halves
// up, and eighteen-hole rounds only.
#include <algorithm>
#include <cmath>

#include "handicap/handicap.h"
#include "handicap/handicap_by_rule.h"
#include "handicap/rule_kind.h"
#include "handicap/score_rule.h"

namespace fairlog {
namespace {

// ExportedHandicaps hands out a span over this array, so the array must outlive that call. It has
// static storage; a local array there would leave the span dangling.
constexpr ExportedHandicap kExported[] = {ExportedHandicap::HomeCourse, ExportedHandicap::AwayCourse,
                                          ExportedHandicap::HomePlaying, ExportedHandicap::AwayPlaying};
// At five scores CurrentDifferentialsUsed counts one differential and CurrentAdjustment adds
// nothing, so five equal scores give an index equal to their differential. Four equal scores would
// give one 1.0 lower, three 2.0 lower.
constexpr int kExistingScores = 5;

class CurrentKind final : public RuleKind {
 public:
  std::string_view Name() const override { return "current"; }
  std::string_view Words() const override { return "the current rule"; }
  // Rules are matched by name, so the text of Name() is an identity as well as a label: a rule
  // whose name differs at all counts as another rule.
  bool KeepsIndexesOf(const RuleSettings&, const HandicapRule& before) const override {
    return before.Name() == Name();
  }

  LeagueHistory ReadHistory(const std::string& folder) const override { return LeagueHistory::Read(folder); }
  LeagueHistory::Change ComputeIndex(const RuleSettings&, GolferRecord& record, ScoreSlots& slots,
                                     LeagueHistory& history, ScoreChange change, const DateTime& now, bool keep,
                                     const std::optional<std::string>& played) const override {
    return ComputeCurrentHandicap(record, slots, history, change, now, keep, played);
  }
  ExpectedIndex Expected(const RuleSettings&, const GolferRecord& golfer, const LeagueHistory& history,
                         const DateTime& now) const override {
    // A golfer marked for deletion: his history ended with the mark.
    if (golfer.teeType == '*') return {golfer.handicapIndex, true, "", {}};
    const HistoryAgreement a = CompareWithHistory(golfer, history, now);
    // A golfer without an index gets 0.0, which is also a possible index; the text beside it,
    // "none" or the tenths, tells the two apart.
    return {a.index ? IndexValue(*a.index) : 0.0f, a.hasHistory, a.index ? TenthsText(*a.index) : "none", a.problems};
  }
  bool UsesTheRulesTexts() const override { return true; }
  std::optional<std::string> ExistingHandicapRefusal(double handicap) const override {
    // The comparison is strict, so 54.0 itself (540 tenths) is accepted.
    if (!(handicap > kHighestIndex / 10.0)) return std::nullopt;
    return "Under the current rule an index is at most 54.0";
  }

  bool HasIndex(const RuleSettings&, const GolferRecord& golfer) const override {
    return golfer.ScoreCount() >= kFewestScoresForIndex;
  }
  int ScoresUsed(const RuleSettings&, const GolferRecord& golfer) const override {
    return CurrentDifferentialsUsed(std::min(golfer.ScoreCount(), GolferRecord::kScoreEntries));
  }
  double CourseHandicap(const RuleSettings&, float index, const TeeValues& tees) const override {
    return CurrentCourseHandicap(index, FiguresOf(tees));
  }
  double PlayingHandicap(const RuleSettings& s, float index, const TeeValues& tees) const override {
    // The qualifier is needed because this member hides the free function of the same name. The
    // allowance applies to the unrounded course handicap: index 13.5, slope 125, rating 71.3 and
    // par 72 make 14.23, and 95 percent of that is 13.52, so 14. Taken from a rounded 14 it would
    // be 13.3, so 13.
    return fairlog::PlayingHandicap(index, FiguresOf(tees), s.allowance);
  }
  double ShownHandicap(const RuleSettings& s, float index, const TeeValues& tees) const override {
    return s.showPlaying ? PlayingHandicap(s, index, tees) : CourseHandicap(s, index, tees);
  }
  std::optional<std::string> RatingRefusal(double rating) const override {
    if (rating >= kLowestCurrentRuleRating) return std::nullopt;
    return "Under the current handicap rule a course rating is from 50.0 to 90.0: nine-hole rounds are not handled";
  }
  // Net double bogey; a nine's course handicap as the eighteen's, rating less par added, a half up.
  HolePlay HolesOfPlay() const override { return {HolePlay::Limit::NetDoubleBogey, true, true}; }
  int ExistingHandicapScores(const RuleSettings&) const override { return kExistingScores; }
  // h x slope / 113 + rating, without the league's 0.96.
  double ScoreForHandicap(const RuleSettings&, double handicap, float slope, float rating) const override {
    // A slope of zero would wipe out the handicap and a negative one turn its sign, so the
    // standard slope stands in. Example: 13.5 at slope 130 and rating 71.2 is 15.53 + 71.2 =
    // 86.73, which gives 87.
    const double s = slope > 0.0f ? static_cast<double>(slope) : kStandardSlope;
    return std::nearbyint(handicap * s / kStandardSlope + static_cast<double>(rating));
  }

  ScoringRecord Record(const RuleSettings&, const GolferRecord& golfer, const LeagueHistory& history,
                       const DateTime& now) const override {
    return CurrentScoringRecord(golfer, history, now);
  }

  std::span<const ExportedHandicap> ExportedHandicaps() const override { return kExported; }
  void SortOrder(HandicapOrder& order, const std::vector<bool>& hasIndex) const override {
    SortIndexedFirst(order, hasIndex);
  }
};

}  // namespace

const RuleKind& CurrentRuleKind() {
  // Built on the first call and kept to the end of the program, so the returned reference stays
  // valid. The class has no fields, so callers share no state that could change.
  static const CurrentKind kind;
  return kind;
}

}  // namespace fairlog
