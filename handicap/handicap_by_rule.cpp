#include "handicap/handicap_by_rule.h"

#include <algorithm>

#include "text/text.h"

namespace fairlog {
namespace {

int CountOf(const GolferRecord& record) {
  return std::clamp(record.ScoreCount(), 0, static_cast<int>(ScoreSlots::kSlots));
}

ScoreEntry SlotEntry(const ScoreSlots& s, int k) {
  const auto at = static_cast<std::size_t>(k);
  return {s.date[at], s.score[at], s.courseRating[at], s.slope[at]};
}

// The reductions each slot carries: those of the last line, by slot, and for
// a new score those moved down one place with its own added to all.
std::vector<Tenths> Reductions(const ScoreSlots& s, int n, const HistoryLine* last, ScoreChange change) {
  std::vector<Tenths> r(static_cast<std::size_t>(n), 0);
  if (last == nullptr || change == ScoreChange::Start) return r;
  const int shift = change == ScoreChange::NewScore ? 1 : 0;
  for (int k = shift; k < n; ++k) {
    const auto from = static_cast<std::size_t>(k - shift);
    if (from < last->twenty.size()) r[static_cast<std::size_t>(k)] = last->twenty[from].reduction;
  }
  if (change == ScoreChange::NewScore && n > 0) {
    const Tenths more = ExceptionalReduction(last->after, DifferentialOf(SlotEntry(s, 1)));
    for (Tenths& each : r) each += more;
  }
  return r;
}

std::vector<ReducedDifferential> Differentials(const ScoreSlots& s, int n, const std::vector<Tenths>& reductions) {
  std::vector<ReducedDifferential> d;
  for (int k = 1; k <= n; ++k)
    d.push_back({Rounded(DifferentialOf(SlotEntry(s, k))), reductions[static_cast<std::size_t>(k - 1)]});
  return d;
}

}  // namespace

std::string HistoryKey(const GolferRecord& golfer) { return TrimRight(golfer.keyName); }

HistoryLine ComputeCurrentHandicap(GolferRecord& record, const ScoreSlots& slots, const HandicapLog& log,
                                   ScoreChange change, const std::string& day) {
  const int n = CountOf(record);
  HistoryLine line;
  line.day = day;
  line.key = HistoryKey(record);
  line.date = slots.date[1];
  const HistoryLine* last = log.Last(line.key);
  line.start = change == ScoreChange::Start;
  line.before = last != nullptr && !line.start ? last->after : std::nullopt;
  line.twenty = Differentials(slots, n, Reductions(slots, n, last, change));
  // A history that starts here has no low index from before.
  line.after = CurrentIndex(line.twenty, line.start ? std::nullopt : log.LowIndex(line.key, day));
  record.handicapIndex = line.after ? IndexValue(*line.after) : 0.0f;
  record.SetScoreCount(n);
  return line;
}

std::optional<Tenths> ExpectedCurrentIndex(const GolferRecord& golfer, const HandicapLog& log) {
  ScoreSlots slots;
  slots.LoadFrom(golfer);
  const int n = CountOf(golfer);
  const std::string key = HistoryKey(golfer);
  const HistoryLine* last = log.Last(key);
  const auto twenty = Differentials(slots, n, Reductions(slots, n, last, ScoreChange::Correction));
  return CurrentIndex(twenty, last != nullptr ? log.LowIndex(key, last->day) : std::nullopt);
}

}  // namespace fairlog
