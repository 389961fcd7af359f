#include "round_data/round_posting.h"

#include "handicap/handicap_log.h"
#include "handicap/handicap_rule.h"
#include "handicap/score_entry.h"
#include "handicap/score_rule.h"
#include "records/golfer_file.h"
#include "records/league_files.h"
#include "round_data/round_holes.h"
#include "safekeeping/backups.h"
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
  if (const auto nine = PlayedNine(round, player); nine && player.addedNine) {
    const NineScore eighteen = PairedNines(*player.addedNine, *nine);
    return ScoreEntry{round.date, static_cast<std::int16_t>(eighteen.score),
                      static_cast<float>(eighteen.rating) / 10.0f, static_cast<float>(eighteen.slope)};
  }
  const RoundTee* tee = round.course.Tee(player.tee);
  // A card by holes posts its gross held hole by hole to the maximum.
  const int score = player.adjusted.value_or(player.gross.value_or(0));
  return ScoreEntry{round.date, static_cast<std::int16_t>(score), tee ? tee->rating : 0.0f, tee ? tee->slope : 0.0f};
}

namespace {

// The nine a nine-hole card is posted with, or why it is not posted yet:
// its pair waiting in an earlier round, the expected nine, or none (it
// waits, or the problem says why not).
struct NineToAdd {
  std::optional<NineScore> added;
  std::string pairedWith;
  std::optional<std::string> problem;
};
NineToAdd NineFor(const Round& round, const RoundPlayer& p, const NinesAtPosting& nines) {
  NineToAdd n;
  if (!PlayedNine(round, p)) {
    n.problem = p.key + " has no tees with values for the nine; his score is not posted";
    return n;
  }
  if (nines.settings.posting == NinesSettings::Posting::Expected) {
    if (!p.hasIndex) {
      n.problem = p.key + " has no index for the expected nine; his nine is kept with the round, not posted";
      return n;
    }
    const NineScore nine = *PlayedNine(round, p);
    n.added = NineScore{ExpectedNine(nines.settings, p.index), nine.rating, nine.slope};
    return n;
  }
  for (const WaitingNine& w : nines.waiting)
    if (w.key == p.key) {
      n.added = w.nine;
      n.pairedWith = w.round;
      break;
    }
  return n;
}

}  // namespace

PostingPlan PlanPosting(const Round& round, const std::vector<GolferRecord>& league, const HandicapRule& rule,
                        const NinesAtPosting& nines) {
  PostingPlan plan;
  for (int i : round.InGroupOrder()) {
    const RoundPlayer& p = round.players[static_cast<std::size_t>(i)];
    if (p.posted) continue;
    const bool inLeague = FindGolfer(league, p.key) >= 0;
    if (!inLeague && !p.left) plan.leavers.push_back(i);
    if (inLeague && p.left) plan.back.push_back(i);
    if (!inLeague) {
      plan.problems.push_back(p.key + " is no longer in the league: his score is not posted, ranked or given points");
      continue;
    }
    if (!p.gross) continue;
    if (NotPostedBecause(round, p)) continue;  // the score sheet says why
    if (round.course.played != RoundHoles::Eighteen) {
      const NineToAdd n = NineFor(round, p, nines);
      if (n.problem) {
        plan.problems.push_back(*n.problem);
        continue;
      }
      if (!n.added) {
        plan.waiting.push_back(i);
        continue;
      }
      RoundPlayer eighteen = p;
      eighteen.addedNine = n.added;
      if (const auto refused = EntryRefusals(PostedScore(round, eighteen), rule); !refused.empty()) {
        plan.problems.push_back(p.key + ": " + refused.front().rule + "; his score is not posted");
        continue;
      }
      plan.players.push_back(i);
      plan.added.push_back(*n.added);
      plan.pairedWith.push_back(n.pairedWith);
      continue;
    }
    if (const RoundTee* tee = round.course.Tee(p.tee); tee == nullptr || tee->slope <= 0.0f) {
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

// The first nines of the pairs the round's nines made: each marked posted
// with the round of its second nine, its round written again.
void MarkFirstNines(const std::string& folder, const Round& round) {
  for (const RoundPlayer& p : round.players) {
    if (p.pairedWith.empty() || !p.addedNine) continue;
    Round first;
    try {
      first = ReadRound(folder, p.pairedWith);
    } catch (const FileError&) {
      continue;  // fairlog check names a round that cannot be read
    }
    bool changed = false;
    for (RoundPlayer& q : first.players)
      if (q.key == p.key && !q.posted) {
        q.posted = true;
        q.pairedWith = RoundName(round);
        changed = true;
      }
    if (changed) WriteRound(folder, first);
  }
}

}  // namespace

PostingResult PostRound(const std::string& folder, Round& round, const DateTime& now, const HandicapRule& rule,
                        PostingObserver* observer) {
  PostingResult result;
  std::vector<GolferRecord> league = ReadLeagueRecords(folder);
  NinesAtPosting nines;
  if (round.course.played != RoundHoles::Eighteen) {
    nines.settings = ReadNinesSettings(folder);
    if (nines.settings.posting == NinesSettings::Posting::Pairs)
      nines.waiting = WaitingNinesBefore(folder, RoundName(round));
  }
  const PostingPlan plan = PlanPosting(round, league, rule, nines);
  result.problems = plan.problems;
  result.waiting = static_cast<int>(plan.waiting.size());
  if (plan.players.empty()) {
    if (MarkLeavers(round, plan)) WriteRound(folder, round);
    return result;
  }
  // The history is read, and must be whole, before anything is written; it
  // dates its scores by the round's own day, which cannot lie ahead.
  LeagueHistory history = rule.ReadHistory(folder);
  if (const auto damage = history.Damage(league)) throw FileError(*damage);
  const std::string played = RoundName(round).substr(0, 10);
  if (history.Kept() && played > DayOf(now)) {
    result.problems.push_back("The round is dated " + played + ", after today: no score of it is posted");
    return result;
  }
  MarkLeavers(round, plan);
  result.backup = MakeBackup(folder, now);
  Step(observer, PostingStep::Backup);
  for (std::size_t k = 0; k < plan.added.size(); ++k) {
    RoundPlayer& p = round.players[static_cast<std::size_t>(plan.players[k])];
    p.addedNine = plan.added[k];
    p.pairedWith = plan.pairedWith[k];
  }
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
  MarkFirstNines(folder, round);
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
    if (inRecord) {
      p.posted = any = true;
    } else {
      p.addedNine.reset();  // the nine waits again, as before the save
      p.pairedWith.clear();
    }
  }
  MarkFirstNines(folder, round);
  round.state = any ? RoundState::Posted : RoundState::Open;
  WriteRound(folder, round);
  return true;
}

bool MarkLeavers(Round& round, const PostingPlan& plan) {
  for (int i : plan.leavers) round.players[static_cast<std::size_t>(i)].left = true;
  for (int i : plan.back) round.players[static_cast<std::size_t>(i)].left = false;
  return !plan.leavers.empty() || !plan.back.empty();
}

std::vector<RepostChange> RepostRound(const std::string& folder, Round& round) {
  const std::vector<GolferRecord> league = ReadLeagueRecords(folder);
  std::vector<RepostChange> changes;
  for (RoundPlayer& p : round.players) {
    // A nine went into the record as part of eighteen holes: its card stays.
    if (round.course.played != RoundHoles::Eighteen) continue;
    const int g = FindGolfer(league, p.key);
    if (g < 0) continue;  // gone from the league: what he played stays
    const GolferRecord& r = league[static_cast<std::size_t>(g)];
    std::optional<int> found;
    for (int k = 1; k <= std::min(r.ScoreCount(), GolferRecord::kScoreEntries) && !found; ++k)
      if (r.Entry(k).date == round.date) found = r.Entry(k).score;
    // A card by holes posted its adjusted gross; its holes stay as played.
    std::optional<int>& inRecord = round.byHoles ? p.adjusted : p.gross;
    if (!found || (inRecord == found && p.posted && !p.left)) continue;
    changes.push_back({p.key, inRecord, found, !p.posted});
    inRecord = found;
    p.posted = true;
    p.left = false;
  }
  WriteRound(folder, round);
  return changes;
}

namespace {

std::string GrossText(const std::optional<int>& gross) { return gross ? std::to_string(*gross) : "none"; }

}  // namespace

std::string RepostText(const RepostChange& c) {
  return c.key + ": gross " + GrossText(c.before) + ", now " + GrossText(c.after) +
         (c.nowPosted ? " (posted from his record)" : "");
}

int PostedSlot(const Round& round, const RoundPlayer& player, const GolferRecord& record) {
  if (!player.posted || !player.gross) return 0;
  // The first nine of a pair: its score is in the record with the second.
  if (round.course.played != RoundHoles::Eighteen && !player.addedNine) return 0;
  const int slots = std::min(record.ScoreCount(), GolferRecord::kScoreEntries);
  const ScoreEntry posted = PostedScore(round, player);
  for (int k = 1; k <= slots; ++k)
    if (record.Entry(k) == posted) return k;
  for (int k = 1; k <= slots; ++k)  // the course's values corrected since
    if (record.Entry(k).date == posted.date && record.Entry(k).score == posted.score) return k;
  return 0;
}

std::vector<FollowedRound> RoundsFollowing(const std::string& folder, const GolferRecord& before,
                                           const GolferRecord& after) {
  std::vector<FollowedRound> followed;
  const std::string key = TrimRight(before.keyName);
  for (const std::string& name : ListRounds(folder)) {
    Round round;
    try {
      round = ReadRound(folder, name);
    } catch (const FileError&) {
      continue;  // a damaged round is named by fairlog check and the standings
    }
    bool changed = false;
    std::string said;
    for (RoundPlayer& p : round.players) {
      if (p.key != key || round.course.played != RoundHoles::Eighteen) continue;
      const int slot = PostedSlot(round, p, before);
      if (slot == 0) continue;
      // A card by holes posted its adjusted gross; its holes stay as played.
      std::optional<int>& inRecord = round.byHoles ? p.adjusted : p.gross;
      const ScoreEntry now = after.Entry(slot);
      if (now.date == round.date && inRecord == now.score) continue;
      const std::optional<int> was = inRecord;
      if (!was) continue;
      if (now.date == round.date) {
        inRecord = now.score;
        said = key + "'s gross is now " + std::to_string(*inRecord) + " (was " + std::to_string(*was) + ")";
      } else {
        inRecord.reset();
        said = key + " has no score now (it was " + std::to_string(*was) + ", and its date is another)";
      }
      changed = true;
    }
    if (changed) followed.push_back({round, "In the round of " + RoundTitle(round) + " " + said});
  }
  return followed;
}

std::vector<FileAlong> FilesAlong(const std::vector<FollowedRound>& rounds) {
  std::vector<FileAlong> files;
  for (const FollowedRound& f : rounds) files.push_back({RoundFileEntry(f.round), RoundJson(f.round)});
  return files;
}

CorrectionResult CorrectPostedScore(const std::string& folder, GolferFile& file, const Round& round,
                                    const std::string& key, int gross, const HandicapRule& rule, const DateTime& now) {
  const RoundPlayer* player = round.Find(key);
  if (round.byHoles) return {false, key + ": a round by holes is corrected hole by hole on its card"};
  const std::vector<GolferRecord> league = ReadLeagueRecords(folder);
  const int at = FindGolfer(league, key);
  if (player == nullptr || at < 0) return {false, key + " is no longer in the league: his score is not corrected"};
  const int n = at + 1;
  const GolferRecord before = file.Read(n);
  const int slot = PostedSlot(round, *player, before);
  if (slot == 0)
    return {false, key + "'s score of this round is no longer among the twenty of his record: it is not corrected"};
  if (const auto refused = ScoreRefusal(gross)) return {false, key + ": " + *refused + "; it is not corrected"};
  GolferRecord after = before;
  after.Entry(slot).score = static_cast<std::int16_t>(gross);
  // As Scorbox1's Correct Scores: the index by the rule from the slots as
  // corrected, the history revised from the corrected score on; the record,
  // its history and the rounds that follow it written as one step.
  LeagueHistory history = rule.ReadHistory(folder);
  if (const auto damage = history.Damage(league)) return {false, *damage};
  try {
    rule.ComputeIndex(after, history, ScoreChange::Correction, now);
  } catch (const FileError& e) {
    return {false, e.what()};
  }
  const std::vector<FollowedRound> followed = RoundsFollowing(folder, before, after);
  std::vector<FileChange> step = history.Changes();
  for (const FileChange& c : ChangesOf(FilesAlong(followed))) step.push_back(c);
  file.Write(n, after, step);
  return {true, key + "'s score " + std::to_string(*player->gross) + " is corrected to " + std::to_string(gross) +
                    " in his record (score " + std::to_string(slot) + ") and in " + std::to_string(followed.size()) +
                    (followed.size() == 1 ? " round" : " rounds")};
}

}  // namespace fairlog
