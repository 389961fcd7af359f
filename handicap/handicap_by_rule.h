#pragma once
// The one place that computes a golfer's handicap by the league's chosen
// rule. Under the league's rule it is ComputeHandicap as it always was;
// under the current rule the index comes from the golfer's history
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

// How the scores changed: a new score in slot 1, a correction of the slots,
// or a start of the golfer's history (a new golfer's first scores, the
// switch to the current rule: no reductions and no low index from before).
enum class ScoreChange { NewScore, Correction, Start };

// The history the rule keeps, read from the league folder (none under a
// rule that keeps none).
LeagueHistory ReadHistory(const HandicapRule& rule, const std::string& folder);

// Sets HandicapIndex and TotalScores of the record from the slots; under
// the current rule the history's change too, kept in history for the step
// (only worked out when keep is false). played: the play day of a new
// score where its source gives one (YYYY-MM-DD). What the change did to the
// index (nothing under the league's rule).
LeagueHistory::Change ComputeHandicap(const HandicapRule& rule, GolferRecord& record, ScoreSlots& slots,
                                      LeagueHistory& history, ScoreChange change, const DateTime& now, bool keep = true,
                                      const std::optional<std::string>& played = {});
// The same from the record's own scores.
LeagueHistory::Change ComputeHandicap(const HandicapRule& rule, GolferRecord& record, LeagueHistory& history,
                                      ScoreChange change, const DateTime& now, bool keep = true,
                                      const std::optional<std::string>& played = {});

// False only under the current rule for a golfer with fewer than three scores.
bool HasIndex(const HandicapRule& rule, const GolferRecord& golfer);
// How many lowest differentials the golfer's index rests on.
int ScoresUsed(const HandicapRule& rule, const GolferRecord& golfer);

// The key name as the history names it.
std::string HistoryKey(const GolferRecord& golfer);

}  // namespace fairlog
