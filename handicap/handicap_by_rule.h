#pragma once
// The index under the current rule: from the golfer's history
// (handicap/golfer_history.h), which the change revises; its lines go to
// Handicap.Log in the same step as the record (LeagueHistory::Changes).
#include <optional>
#include <string>

#include "handicap/golfer_history.h"
#include "handicap/handicap_rule.h"
#include "records/golfer_record.h"
#include "records/score_slots.h"
#include "system/clock.h"

namespace fairlog {

// Under the current rule: sets HandicapIndex and TotalScores of the record
// from the slots, the golfer's history and how the scores changed; the
// history's change is kept in history for the step (only worked out when
// keep is false). played: the play day of a new score where its source
// gives one (YYYY-MM-DD).
LeagueHistory::Change ComputeCurrentHandicap(GolferRecord& record, const ScoreSlots& slots, LeagueHistory& history,
                                             ScoreChange change, const DateTime& now, bool keep,
                                             const std::optional<std::string>& played);

// The key name as the history names it.
std::string HistoryKey(const GolferRecord& golfer);

}  // namespace fairlog
