/*
 * Builds the scoring record of a golfer in one of three ways: from his slots by the league's
 * formula, from his slots by a best-of-latest average, or from his history under the current rule.
 * Each way makes the rows and a list of differentials in the same order, finds how many count,
 * lets MarkLowest flag those rows and puts the working into words in made. The two lists must stay
 * in step, since MarkLowest matches a row and its value by position alone. The text of the index
 * and the course names are left empty here.
 */
#include "handicap/scoring_record.h"

#include <algorithm>
#include <numeric>

#include "handicap/average_rule.h"
#include "handicap/handicap.h"
#include "handicap/handicap_by_rule.h"
#include "handicap/rule_kind.h"
#include "records/score_date.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

// The count bounds the slot loops, so a stored count outside 0 to kScoreEntries cannot reach past
// the entries.
int CountOf(const GolferRecord& g) { return std::clamp(g.ScoreCount(), 0, GolferRecord::kScoreEntries); }

// Marks the rows of the lowest values (the first of equal ones) as counting.
template <typename T>
void MarkLowest(std::vector<ScoringRow>& rows, const std::vector<T>& values, int used, std::size_t among) {
  // Positions are sorted instead of values, so the rows keep their places: for 12.0, 9.0, 9.0 with
  // one used, the second row is marked.
  std::vector<std::size_t> order(std::min(among, rows.size()));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&values](std::size_t a, std::size_t b) { return values[a] < values[b]; });
  for (std::size_t i = 0; i < order.size() && static_cast<int>(i) < used; ++i) rows[order[i]].counts = true;
}

// The day a stored date stands for, by the day now ("" for none).
std::string DayOfDate(std::int16_t date, const DateTime& now) {
  const CalendarDay d = StoredDateDay(date, now);
  return d.Known() ? DayOf(DateTime{d.year, d.month, d.day, 0, 0, 0, 0}) : std::string();
}

std::string Plural(int n, const std::string& what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

// The rows of the record's slots, newest entered first.
std::vector<ScoringRow> SlotRows(const GolferRecord& g, const DateTime& now) {
  std::vector<ScoringRow> rows;
  for (int k = 1; k <= CountOf(g); ++k) {
    ScoringRow row;
    row.slot = k;
    row.played = DayOfDate(g.Entry(k).date, now);
    row.entry = g.Entry(k);
    rows.push_back(row);
  }
  return rows;
}

// The index under the current formula from the rows, as the history made it.
void SayCurrentIndex(ScoringRecord& r, const std::vector<Tenths>& net) {
  const int n = static_cast<int>(net.size());
  // Sets used for the MarkLowest call that follows, and needs reduced counted beforehand for the
  // wording.
  r.used = CurrentDifferentialsUsed(n);
  if (r.used == 0) {
    r.made.push_back("Fewer than 3 scores: no index yet");
    return;
  }
  std::vector<Tenths> sorted = net;
  std::sort(sorted.begin(), sorted.end());
  const long long sum = std::accumulate(sorted.begin(), sorted.begin() + r.used, 0LL);
  // The sum is in whole tenths and rounded once: 8.1 and 8.2 give 163 over 2, 81.5, shown as 8.2.
  const Tenths average = static_cast<Tenths>(HalfUp(sum, r.used));
  std::string line = "The lowest " + std::to_string(r.used) + " of " + Plural(n, "differential") +
                     (r.reduced > 0 ? ", less their reductions," : "") + " averaged: " + TenthsText(average);
  if (const Tenths adjust = CurrentAdjustment(n)) line += "; " + TenthsText(adjust) + " for " + Plural(n, "score");
  if (average + CurrentAdjustment(n) > kHighestIndex) line += "; at most 54.0";
  r.made.push_back(line);
}

}  // namespace

ScoringRecord LeagueScoringRecord(const GolferRecord& g) {
  ScoringRecord r;
  r.rows = SlotRows(g, DateTime{});
  for (ScoringRow& row : r.rows) row.played.clear();  // the design's dates are shown as stored
  ScoreSlots slots;
  slots.LoadFrom(g);
  // ComputeHandicap works on this copy, so the golfer passed in keeps his stored index.
  GolferRecord computed = g;
  // The differentials as the index is made of them, each slot's own.
  std::vector<float> d;
  for (int k = 1; k <= CountOf(g); ++k) {
    const ScoreEntry& e = g.Entry(k);
    // A score of 90 on 72.0 with slope 125 is 18 above, and 18 / 125 x 113 gives 16.3; without a
    // slope the 18 stands. Both results are rounded to single precision.
    const float above = ToSingle(static_cast<double>(e.score) - static_cast<double>(e.courseRating));
    d.push_back(e.slope > 0.0f ? ToSingle(static_cast<double>(above) / static_cast<double>(e.slope) * kStandardSlope)
                               : above);
    r.rows[static_cast<std::size_t>(k - 1)].differential = Trim(Template("###.#", d.back()));
  }
  r.used = DifferentialsUsed(CountOf(g));
  MarkLowest(r.rows, d, r.used, r.rows.size());
  if (r.used == 0) {
    r.made.push_back("Fewer than 5 scores: the index is 0");
    return r;
  }
  std::vector<float> sorted = d;
  std::stable_sort(sorted.begin(), sorted.end());
  float sum = 0.0f;
  // Adding from the lowest up fixes the order, which can matter to a sum rounded to single
  // precision after each step.
  for (int i = 0; i < r.used; ++i) sum = ToSingle(static_cast<double>(sum) + static_cast<double>(sorted[i]));
  const float average = ToSingle(static_cast<double>(sum) / r.used);
  ComputeHandicap(computed, slots);
  r.made.push_back("The lowest " + std::to_string(r.used) + " of " + Plural(CountOf(g), "differential") +
                   " averaged: " + Trim(Template("###.##", average)));
  r.made.push_back("Times 0.96: " + Trim(Template("###.#", computed.handicapIndex)));
  return r;
}

ScoringRecord AverageScoringRecord(const RuleSettings& s, const GolferRecord& g) {
  ScoringRecord r;
  r.rows = SlotRows(g, DateTime{});
  for (ScoringRow& row : r.rows) row.played.clear();
  std::vector<Tenths> d;
  for (ScoringRow& row : r.rows) {
    d.push_back(Rounded(DifferentialOf(row.entry)));
    row.differential = TenthsText(d.back());
  }
  const auto index = AverageIndex(d, s.best, s.of, s.percent);
  r.used = index ? s.best : 0;
  // Only the newest s.of rows compete: with the best 2 of 5 and eight scores, rows six to eight
  // are never marked.
  MarkLowest(r.rows, d, r.used, static_cast<std::size_t>(s.of));
  if (!index) {
    r.made.push_back("Fewer than " + Plural(s.best, "score") + ": no index yet");
    return r;
  }
  r.made.push_back("The best " + std::to_string(s.best) + " of the latest " + std::to_string(s.of) + " averaged, " +
                   std::to_string(s.percent) + " %: " + TenthsText(*index));
  return r;
}

ScoringRecord CurrentScoringRecord(const GolferRecord& g, const LeagueHistory& history, const DateTime& now) {
  ScoringRecord r;
  const auto h = history.Of(g, now);
  if (!h) {
    // No history of his own: his scores as they stand, nothing taken off.
    r.rows = SlotRows(g, now);
    std::vector<Tenths> net;
    for (ScoringRow& row : r.rows) {
      net.push_back(Rounded(DifferentialOf(row.entry)));
      row.differential = TenthsText(net.back());
    }
    SayCurrentIndex(r, net);
    MarkLowest(r.rows, net, r.used, r.rows.size());
    r.made.push_back(std::string("No history of his own in ") + kHandicapLogFile);
    return r;
  }
  const std::vector<Revision> revisions = h->Revise();
  // The rows, the low index and the caps below are all read from the last revision, so they belong
  // together.
  const Revision& last = revisions.back();
  std::vector<Tenths> net;
  for (const HistoryItem& item : last.line.twenty) {
    const ScoreFact* fact = h->Fact(item.seq);
    ScoringRow row;
    row.seq = item.seq;
    // Numbers rise as slots fall: with 23 the last number, score 21 sits in slot 3, while score 3
    // would be slot 21 and gets 0.
    const int slot = h->LastSeq() - item.seq + 1;
    row.slot = slot >= 1 && slot <= CountOf(g) ? slot : 0;
    if (fact != nullptr) {
      row.played = fact->played;
      row.entry = fact->entry;
    }
    row.differential = TenthsText(item.value);
    row.adjustment = item.reduction;
    if (item.reduction > 0) ++r.reduced;
    // Ranking and average use the value after the reduction, though the row shows it before: 12.4
    // with 1.0 off is shown as 12.4 and counts as 11.4.
    net.push_back(item.value - item.reduction);
    r.rows.push_back(row);
  }
  SayCurrentIndex(r, net);
  MarkLowest(r.rows, net, r.used, r.rows.size());
  r.low = last.low;
  r.uncapped = last.computed;
  r.softCap = last.softCap;
  r.hardCap = last.hardCap;
  if (r.reduced > 0) {
    Tenths most = 0;
    for (const ScoringRow& row : r.rows) most = std::max(most, row.adjustment);
    r.made.push_back("Exceptional scores took up to " + TenthsText(most) + " off " + Plural(r.reduced, "differential"));
  }
  // The hard cap is asked for first, as its wording covers the soft cap too; nothing is said
  // unless all three figures exist.
  if (last.low && last.computed && last.line.after) {
    // One line: the low index and what the caps made of the index.
    const std::string caps =
        last.hardCap   ? "soft and hard cap, " + TenthsText(*last.computed) + " held at " + TenthsText(*last.line.after)
        : last.softCap ? "soft cap, " + TenthsText(*last.computed) + " counts as " + TenthsText(*last.line.after)
                       : "no cap";
    r.made.push_back("Low index " + TenthsText(*last.low) + " (the year to " + last.line.Day() + "): " + caps);
  }
  // The scores most recently replaced, newest first.
  for (auto it = history.Log().Lines().rbegin();
       it != history.Log().Lines().rend() && r.replaced.size() < kReplacedShown; ++it) {
    const HistoryLine& line = *it;
    // Only superseded scores of this golfer's same history are taken; a line without facts is
    // passed over because front() needs one.
    if (!line.superseded || line.key != h->key || line.history != h->history || line.kind != LineKind::Score ||
        line.facts.empty())
      continue;
    const ScoreFact& fact = line.facts.front();
    ScoringRow row;
    row.seq = fact.seq;
    row.played = fact.played;
    row.entry = fact.entry;
    row.differential = TenthsText(Rounded(DifferentialOf(fact.entry)));
    // The reduction comes from the replaced line's own list, not from the current rows, and stays
    // 0 if the score is not in it.
    for (const HistoryItem& item : line.twenty)
      if (item.seq == fact.seq) row.adjustment = item.reduction;
    r.replaced.push_back(row);
  }
  return r;
}

}  // namespace fairlog
