#include "round_data/round_posting.h"

#include "safekeeping/backups.h"
#include "records/golfer_file.h"
#include "handicap/handicap_rule.h"
#include "handicap/handicap_log.h"
#include "records/league_files.h"
#include "handicap/score_entry.h"
#include "handicap/score_rule.h"
#include "round_data/round_holes.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "text/text.h"

namespace fairlog {

int FindGolfer(const std::vector<GolferRecord>& league, const std::string& key) {
  const std::string wanted = TrimRight(key);
  for (std::size_t i = 0; i < league.size(); ++i)
    if (TrimRight(league[i].keyName) == wanted) return static_cast<int>(i);
  return -1;
}

ScoreEntry PostedScore(const Round& round, const RoundPlayer& player) {
  const RoundTee* tee = round.course.Tee(player.tee);
  // A card by holes posts its gross held hole by hole to the maximum.
  const int score = player.adjusted.value_or(player.gross.value_or(0));
  return ScoreEntry{round.date, static_cast<std::int16_t>(score), tee ? tee->rating : 0.0f, tee ? tee->slope : 0.0f};
}

PostingPlan PlanPosting(const Round& round, const std::vector<GolferRecord>& league, const HandicapRule& rule) {
  PostingPlan plan;
  for (int i : round.InGroupOrder()) {
    const RoundPlayer& p = round.players[static_cast<std::size_t>(i)];
    if (!p.gross || p.posted) continue;
    if (NotPostedBecause(round, p)) continue;  // the score sheet says why
    if (FindGolfer(league, p.key) < 0) {
      plan.problems.push_back(p.key + " is no longer in the league; his score is not posted");
    } else if (const RoundTee* tee = round.course.Tee(p.tee); tee == nullptr || tee->slope <= 0.0f) {
      plan.problems.push_back(p.key + " has no tees the course has values for; his score is not posted");
    } else if (const auto refused = EntryRefusals(PostedScore(round, p), rule); !refused.empty()) {
      plan.problems.push_back(p.key + ": " + refused.front().rule + "; his score is not posted");
    } else {
      plan.players.push_back(i);
    }
  }
  return plan;
}

namespace {

void Step(PostingObserver* observer, PostingStep step) {
  if (observer != nullptr) observer->After(step);
}

}  // namespace

PostingResult PostRound(const std::string& folder, Round& round, const DateTime& now, const HandicapRule& rule,
                        PostingObserver* observer) {
  PostingResult result;
  std::vector<GolferRecord> league = ReadLeagueRecords(folder);
  const PostingPlan plan = PlanPosting(round, league, rule);
  result.problems = plan.problems;
  if (plan.players.empty()) return result;
  // The history is read, and must be whole, before anything is written; it
  // dates its scores by the round's own day, which cannot lie ahead.
  LeagueHistory history = rule.ReadHistory(folder);
  if (const auto damage = history.Damage(league)) throw FileError(*damage);
  const std::string played = RoundName(round).substr(0, 10);
  if (history.Kept() && played > DayOf(now)) {
    result.problems.push_back("The round is dated " + played + ", after today: no score of it is posted");
    return result;
  }
  result.backup = MakeBackup(folder, now);
  Step(observer, PostingStep::Backup);
  round.state = RoundState::Posting;
  WriteRound(folder, round);
  Step(observer, PostingStep::RoundPosting);
  for (int i : plan.players) {
    const RoundPlayer& p = round.players[static_cast<std::size_t>(i)];
    const ScoreEntry score = PostedScore(round, p);
    GolferRecord& golfer = league[static_cast<std::size_t>(FindGolfer(league, p.key))];
    AddScore(golfer, score, score.courseRating, score.slope);
    // The index by the rule, from the history where it keeps one, as the
    // score browser's add computes it.
    rule.ComputeIndex(golfer, history, ScoreChange::NewScore, now, true, played);
  }
  // The records and their history lines, one step.
  WriteLeagueRecords(folder, league, history.Changes());
  Step(observer, PostingStep::League);
  for (int i : plan.players) round.players[static_cast<std::size_t>(i)].posted = true;
  round.state = RoundState::Posted;
  WriteRound(folder, round);
  Step(observer, PostingStep::RoundPosted);
  PruneBackups(folder, now, result.backup);
  result.posted = static_cast<int>(plan.players.size());
  return result;
}

bool SettlePosting(const std::string& folder, Round& round) {
  if (round.state != RoundState::Posting) return false;
  const std::vector<GolferRecord> league = ReadLeagueRecords(folder);
  bool any = false;
  for (RoundPlayer& p : round.players) {
    if (!p.gross || p.posted) continue;
    if (NotPostedBecause(round, p)) continue;  // the score sheet says why
    const int g = FindGolfer(league, p.key);
    const bool inRecord = g >= 0 && league[static_cast<std::size_t>(g)].ScoreCount() > 0 &&
                          league[static_cast<std::size_t>(g)].Entry(1) == PostedScore(round, p);
    if (inRecord) p.posted = any = true;
  }
  round.state = any ? RoundState::Posted : RoundState::Open;
  WriteRound(folder, round);
  return true;
}

int RepostRound(const std::string& folder, Round& round) {
  const std::vector<GolferRecord> league = ReadLeagueRecords(folder);
  int changed = 0;
  for (RoundPlayer& p : round.players) {
    const int g = FindGolfer(league, p.key);
    std::optional<int> found;
    if (g >= 0) {
      const GolferRecord& r = league[static_cast<std::size_t>(g)];
      for (int k = 1; k <= std::min(r.ScoreCount(), GolferRecord::kScoreEntries) && !found; ++k)
        if (r.Entry(k).date == round.date) found = r.Entry(k).score;
    }
    // A card by holes posted its adjusted gross; its holes stay as played.
    std::optional<int>& inRecord = round.byHoles ? p.adjusted : p.gross;
    if (found) {
      if (inRecord != found || !p.posted) ++changed;
      inRecord = found;
      p.posted = true;
    } else if (p.posted) {
      ++changed;
      if (!round.byHoles) p.gross.reset();
      p.posted = false;
    }
  }
  WriteRound(folder, round);
  return changed;
}

}  // namespace fairlog
