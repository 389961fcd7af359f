#include "handicap/handicap_by_rule.h"

#include <algorithm>

#include "handicap/handicap.h"
#include "text/text.h"

namespace fairlog {

std::string HistoryKey(const GolferRecord& golfer) { return TrimRight(golfer.keyName); }

LeagueHistory ReadHistory(const HandicapRule& rule, const std::string& folder) {
  return rule.IsCurrent() ? LeagueHistory::Read(folder) : LeagueHistory{};
}

LeagueHistory::Change ComputeHandicap(const HandicapRule& rule, GolferRecord& record, ScoreSlots& slots,
                                      LeagueHistory& history, ScoreChange change, const DateTime& now, bool keep,
                                      const std::optional<std::string>& played) {
  if (!rule.IsCurrent()) {
    ComputeHandicap(record, slots);
    return {};
  }
  const int n = std::clamp(record.ScoreCount(), 0, static_cast<int>(ScoreSlots::kSlots));
  GolferRecord scores = record;
  slots.StoreTo(scores);
  scores.SetScoreCount(n);
  LeagueHistory::Change done;
  switch (change) {
    case ScoreChange::NewScore: done = history.Post(scores, now, played, keep); break;
    case ScoreChange::Correction: done = history.Correct(scores, now, keep); break;
    case ScoreChange::Start: done = history.Start(scores, now, keep); break;
  }
  record.handicapIndex = done.after ? IndexValue(*done.after) : 0.0f;
  record.SetScoreCount(n);
  return done;
}

LeagueHistory::Change ComputeHandicap(const HandicapRule& rule, GolferRecord& record, LeagueHistory& history,
                                      ScoreChange change, const DateTime& now, bool keep,
                                      const std::optional<std::string>& played) {
  ScoreSlots slots;
  slots.LoadFrom(record);
  return ComputeHandicap(rule, record, slots, history, change, now, keep, played);
}

bool HasIndex(const HandicapRule& rule, const GolferRecord& golfer) {
  return !rule.IsCurrent() || golfer.ScoreCount() >= kFewestScoresForIndex;
}

int ScoresUsed(const HandicapRule& rule, const GolferRecord& golfer) {
  return rule.IsCurrent() ? CurrentDifferentialsUsed(std::min(golfer.ScoreCount(), 20))
                          : DifferentialsUsed(golfer.ScoreCount());
}

}  // namespace fairlog
