/*
 * Works out an index as a percentage of the average of the lowest recent differentials, and offers
 * it to the program as one kind of handicap rule. IndexOf makes the differentials from the score
 * slots, newest first, and AverageIndex picks, averages and rounds them. Both storing an index and
 * telling the expected one go through IndexOf, so the two follow the same arithmetic. The kind
 * holds no state: the figures of the rule come in with each call as RuleSettings.
 */
#include "handicap/average_rule.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "handicap/handicap.h"
#include "handicap/rule_kind.h"

namespace fairlog {

std::optional<Tenths> AverageIndex(std::span<const Tenths> differentials, int best, int of, int percent) {
  const auto latest = differentials.first(std::min(differentials.size(), static_cast<std::size_t>(of)));
  if (best < 1 || latest.size() < static_cast<std::size_t>(best)) return std::nullopt;
  // Sorted in a copy: the caller's list is read-only, and its order by age was needed to choose
  // the latest ones.
  std::vector<Tenths> d(latest.begin(), latest.end());
  std::sort(d.begin(), d.end());
  // The sum stays whole so that rounding happens once. With the best 2 adding up to 201 tenths at
  // 90 %, 201 x 90 / 200 = 90.45 gives 90, or 9.0; rounding the average to 101 first would have
  // led to 91.
  const long long sum = std::accumulate(d.begin(), d.begin() + best, 0LL);
  // sum / best x percent / 100, exactly, then to the tenth.
  return static_cast<Tenths>(HalfUp(sum * percent, 100LL * best));
}

namespace {

constexpr ExportedHandicap kExported[] = {ExportedHandicap::HomeCourse, ExportedHandicap::AwayCourse,
                                          ExportedHandicap::HomePlaying, ExportedHandicap::AwayPlaying};
constexpr int kFewestExistingScores = 5;

int CountOf(const GolferRecord& golfer) {
  // The count comes from the record's text, so it is held to the slots that exist before it serves
  // as a loop limit.
  return std::clamp(golfer.ScoreCount(), 0, static_cast<int>(GolferRecord::kScoreEntries));
}

std::optional<Tenths> IndexOf(const RuleSettings& s, const GolferRecord& record, const ScoreSlots& slots) {
  std::vector<Tenths> d;
  for (int k = 1; k <= CountOf(record); ++k) {
    const auto at = static_cast<std::size_t>(k);
    // Each differential is rounded to a tenth before the averaging, so the average is one of
    // rounded figures.
    d.push_back(Rounded(DifferentialOf({slots.date[at], slots.score[at], slots.courseRating[at], slots.slope[at]})));
  }
  return AverageIndex(d, s.best, s.of, s.percent);
}

class AverageKind final : public RuleKind {
 public:
  std::string_view Name() const override { return "average"; }
  std::string_view Words() const override { return "the average rule"; }
  bool KeepsIndexesOf(const RuleSettings& s, const HandicapRule& before) const override {
    // Only the three figures that enter AverageIndex are compared; a change of allowance or of the
    // handicap shown leaves stored indexes valid.
    const RuleSettings& b = before.Settings();
    return before.Name() == Name() && b.best == s.best && b.of == s.of && b.percent == s.percent;
  }

  LeagueHistory ReadHistory(const std::string&) const override { return {}; }
  LeagueHistory::Change ComputeIndex(const RuleSettings& s, GolferRecord& record, ScoreSlots& slots, LeagueHistory&,
                                     ScoreChange, const DateTime&, bool,
                                     const std::optional<std::string>&) const override {
    const auto index = IndexOf(s, record, slots);
    record.handicapIndex = index ? IndexValue(*index) : 0.0f;
    // Writes the clamped count back, so that the record's count agrees with the slots the index
    // was made from.
    record.SetScoreCount(CountOf(record));
    return {};
  }
  ExpectedIndex Expected(const RuleSettings& s, const GolferRecord& golfer, const LeagueHistory&,
                         const DateTime&) const override {
    ScoreSlots slots;
    slots.LoadFrom(golfer);
    const auto index = IndexOf(s, golfer, slots);
    // The number is 0.0 both for no index and for an index of zero; the text "none" tells them
    // apart.
    return {index ? IndexValue(*index) : 0.0f, false, index ? TenthsText(*index) : "none", {}};
  }
  // The texts as under the current rule, whose formulas it shares.
  bool UsesTheRulesTexts() const override { return true; }
  // It has no highest index of its own: a handicap gives its scores as it
  // is.
  std::optional<std::string> ExistingHandicapRefusal(double) const override { return std::nullopt; }

  bool HasIndex(const RuleSettings& s, const GolferRecord& golfer) const override {
    return golfer.ScoreCount() >= s.best;
  }
  int ScoresUsed(const RuleSettings& s, const GolferRecord& golfer) const override {
    return CountOf(golfer) >= s.best ? s.best : 0;
  }
  double CourseHandicap(const RuleSettings&, float index, const TeeValues& tees) const override {
    return CurrentCourseHandicap(index, FiguresOf(tees));
  }
  double PlayingHandicap(const RuleSettings& s, float index, const TeeValues& tees) const override {
    // The qualified name is needed: inside the class the plain one finds the member functions,
    // which hide the free function.
    return fairlog::PlayingHandicap(index, FiguresOf(tees), s.allowance);
  }
  double ShownHandicap(const RuleSettings& s, float index, const TeeValues& tees) const override {
    return s.showPlaying ? PlayingHandicap(s, index, tees) : CourseHandicap(s, index, tees);
  }
  std::optional<std::string> RatingRefusal(double) const override { return std::nullopt; }
  // Enough scores for an index however many are best.
  // As the current rule: course handicaps are made as under it.
  HolePlay HolesOfPlay() const override { return {HolePlay::Limit::NetDoubleBogey, true, true}; }
  // Five scores, or more if the rule averages more: with the best 8 it is 8, since fewer would
  // give no index.
  int ExistingHandicapScores(const RuleSettings& s) const override { return std::max(kFewestExistingScores, s.best); }
  // The differential whose percent is h: h x 100 / percent x slope / 113 + rating.
  double ScoreForHandicap(const RuleSettings& s, double handicap, float slope, float rating) const override {
    // A slope of 0 counts as the standard slope, which leaves the handicap unscaled.
    const double sl = slope > 0.0f ? static_cast<double>(slope) : kStandardSlope;
    // A handicap of 18 at 90 % with slope 113 and rating 72 gives 18 x 100 / 90 + 72 = 92.
    return std::nearbyint(handicap * 100.0 / s.percent * sl / kStandardSlope + static_cast<double>(rating));
  }

  ScoringRecord Record(const RuleSettings& s, const GolferRecord& golfer, const LeagueHistory&,
                       const DateTime&) const override {
    return AverageScoringRecord(s, golfer);
  }

  std::span<const ExportedHandicap> ExportedHandicaps() const override { return kExported; }
  void SortOrder(HandicapOrder& order, const std::vector<bool>& hasIndex) const override {
    SortIndexedFirst(order, hasIndex);
  }
};

}  // namespace

const RuleKind& AverageRuleKind() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const AverageKind kind;
  return kind;
}

}  // namespace fairlog
