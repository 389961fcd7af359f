/*
 * Brings a golfer's index in line with his history after a score change: the slots go into a copy
 * of his record, the history is posted to, corrected or started from that copy, and the index it
 * gives is set in the record itself.
 */
#include "handicap/handicap_by_rule.h"

#include <algorithm>

#include "handicap/current_rule.h"
#include "text/text.h"

namespace fairlog {

std::string HistoryKey(const GolferRecord& golfer) { return TrimRight(golfer.keyName); }

LeagueHistory::Change ComputeCurrentHandicap(GolferRecord& record, const ScoreSlots& slots, LeagueHistory& history,
                                             ScoreChange change, const DateTime& now, bool keep,
                                             const std::optional<std::string>& played) {
  const int n = std::clamp(record.ScoreCount(), 0, static_cast<int>(ScoreSlots::kSlots));
  // Working on a copy leaves all of the caller's record but the index and the score count as it
  // was.
  GolferRecord scores = record;
  slots.StoreTo(scores);
  scores.SetScoreCount(n);
  LeagueHistory::Change done;
  switch (change) {
    case ScoreChange::NewScore: done = history.Post(scores, now, played, keep); break;
    case ScoreChange::Correction: done = history.Correct(scores, now, keep); break;
    case ScoreChange::Start: done = history.Start(scores, now, keep); break;
  }
  // No index is stored as 0, the same figure as a true index of 0.0.
  record.handicapIndex = done.after ? IndexValue(*done.after) : 0.0f;
  record.SetScoreCount(n);
  return done;
}

}  // namespace fairlog
