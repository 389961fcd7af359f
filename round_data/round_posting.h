#pragma once
// Posting a round: every new gross score of its players goes into the
// golfer's record as one step. One backup first; the round file written
// with its new scores as "posting"; LeagData.Ran replaced whole with each
// player's score added by the one code that adds a score (the commit
// point); then the round marked posted. A round found "posting" is settled
// from the records, so that the league and the round are both as before or
// both as after.
#include <optional>
#include <string>
#include <vector>

#include "records/golfer_file.h"
#include "records/golfer_record.h"
#include "handicap/handicap_rule.h"
#include "round_data/round.h"
#include "system/clock.h"

namespace fairlog {

// The steps of the save, for the tests that stop it after each one.
enum class PostingStep { Backup, RoundPosting, League, RoundPosted };
struct PostingObserver {
  virtual ~PostingObserver() = default;
  virtual void After(PostingStep step) { (void)step; }
};

struct PostingResult {
  int posted = 0;                     // scores added to records
  std::string backup;                 // the backup made first, when any
  std::vector<std::string> problems;  // players whose score could not be posted, and why
};

// The golfer of key (trailing blanks ignored) among the records, or -1.
int FindGolfer(const std::vector<GolferRecord>& league, const std::string& key);
// What the round posts: the score of a player with a gross that is not yet
// posted, on the course's rating and slope of his tees. Problems for a
// player who is not in the league, whose tees the course has no values for,
// or whose score entry the score rule refuses.
struct PostingPlan {
  std::vector<int> players;  // positions in round.players, in the sheet's order
  std::vector<std::string> problems;
};
PostingPlan PlanPosting(const Round& round, const std::vector<GolferRecord>& league, const HandicapRule& rule = {});
// The score entry a player's gross becomes.
ScoreEntry PostedScore(const Round& round, const RoundPlayer& player);

// The save, by the writer holding the league's lock, each index computed by
// the league's rule (under the current rule with the golfer's history, whose
// new lines are appended to Handicap.Log once the records are in place).
// FileError when a step fails; what was done before it is settled at the
// next start.
PostingResult PostRound(const std::string& folder, Round& round, const DateTime& now, const HandicapRule& rule = {},
                        PostingObserver* observer = nullptr);
// A round left "posting": a player whose newest score is the round's is
// posted, the others stay with their scores not posted, as before the save;
// the round is written again. False when the round was not "posting".
bool SettlePosting(const std::string& folder, Round& round);
// The scores of the round's date in the records put back into the round,
// the newest of that date for each player: after a score was corrected in
// Scorbox1 the results follow it. Returns how many players changed.
int RepostRound(const std::string& folder, Round& round);

}  // namespace fairlog
