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

#include "handicap/handicap_rule.h"
#include "records/golfer_file.h"
#include "records/golfer_record.h"
#include "round_data/nine_posting.h"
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
  int waiting = 0;                    // nines kept with the round for their pair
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
  // Players not posted whose golfer is no longer in the league, and those
  // marked so who are in it again (a golfer of the same key added).
  std::vector<int> leavers, back;
  // On a nine: for each of players, the nine added to his (his waiting nine
  // or the expected nine) and the round of a waiting nine; and the players
  // whose nine waits for its pair.
  std::vector<NineScore> added;
  std::vector<std::string> pairedWith;
  std::vector<int> waiting;
};
// How nines post and the nines already waiting for their pair.
struct NinesAtPosting {
  NinesSettings settings;
  std::vector<WaitingNine> waiting;
};
PostingPlan PlanPosting(const Round& round, const std::vector<GolferRecord>& league, const HandicapRule& rule = {},
                        const NinesAtPosting& nines = {});
// The score entry a player's gross becomes; a nine with the nine added to it
// (a pair's first nine, or the expected nine) becomes eighteen holes.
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
// Marks the players of the plan who left the league (and those back in it).
// True when any mark changed.
bool MarkLeavers(Round& round, const PostingPlan& plan);

// A player the repost changed: his key and the gross before and after.
struct RepostChange {
  std::string key;
  std::optional<int> before, after;
  bool nowPosted = false;  // his score was not posted before
};
// The scores of the round's date in the records put back into the round,
// the newest of that date for each player: after a score was changed by hand
// the results follow it. A player whose golfer is no longer in the league,
// or whose record no longer holds a score of the date (twenty newer ones
// pushed it out), keeps the result he played. Returns the players changed.
std::vector<RepostChange> RepostRound(const std::string& folder, Round& round);
// "SMITH: gross 85, now 88".
std::string RepostText(const RepostChange& change);

// A round that a correction of a golfer's record changes: the round, and
// what changed in it, to be said.
struct FollowedRound {
  Round round;
  std::string said;
};
// The rounds with a posted score of this golfer (before and after are his
// record before and after a correction of its slots in place): the slot
// that holds the round's score before is read after; its score becomes the
// round's gross, or, moved to another date, the round has no score of his.
std::vector<FollowedRound> RoundsFollowing(const std::string& folder, const GolferRecord& before,
                                           const GolferRecord& after);
// The slot of the record that holds the player's posted score of the round
// (1..20), 0 when none does (not posted, or pushed out by newer scores).
int PostedSlot(const Round& round, const RoundPlayer& player, const GolferRecord& record);
// A posted score corrected from the round, as Scorbox1's Correct Scores does
// it: the slot of the player's record that holds the round's score takes the
// new score, the index is computed again by the rule (as a correction), and
// the record and every round that holds the score are written as one step
// (the history's line appended after it); file is the writer's open data
// file. What is said of it, and whether it was done.
struct CorrectionResult {
  bool done = false;
  std::string said;
};
CorrectionResult CorrectPostedScore(const std::string& folder, GolferFile& file, const Round& round,
                                    const std::string& key, int gross, const HandicapRule& rule, const DateTime& now);
// The round files of the rounds followed, to be written with the record.
std::vector<FileAlong> FilesAlong(const std::vector<FollowedRound>& rounds);

}  // namespace fairlog
