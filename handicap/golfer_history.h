#pragma once
// A golfer's own index history under a rule that keeps one, and how it is
// revised: every score he posted since his history started, each dated by
// the day it was played, taken in play order; the index after each, from the
// latest twenty by play, with the exceptional score reductions and the caps
// of the low index as the Rules of Handicapping make them. The whole history
// is worked out again from the scores at every change, so that a score
// corrected, or played before others already posted, revises the history
// from its place on as if it had been posted right at the time; the lines
// that no longer follow are superseded, and new ones written.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "handicap/handicap_log.h"
#include "records/golfer_record.h"
#include "records/record_journal.h"
#include "system/clock.h"

namespace fairlog {

// One revision of the index: the line it gives, and how its index came
// about, for the handicap record.
struct Revision {
  HistoryLine line;                // the day of writing left empty
  std::optional<Tenths> computed;  // the index before the caps
  std::optional<Tenths> low;       // the low index it was held to (with twenty scores)
  Tenths reduction = 0;            // what its score took off the latest twenty
  bool softCap = false, hardCap = false;
};

// The day a stored score date stands for as YYYY-MM-DD: the one rule of the
// day a stored date stands for (records/score_date.h), the day itself for a
// date of none. No score was played after today: a stored date that the
// rule puts after it (a score entered before this rule kept a history)
// stands for the day ten years before. Resolved once, when the line of its
// score is written.
std::string PlayDayOf(std::int16_t date, const DateTime& now);
// Whether the rule puts the date after today: a score entered so is refused.
bool PlayedAfter(std::int16_t date, const DateTime& now);
// The window of the low index: the days before the day, at most 365.
inline constexpr long kLowIndexDays = 365;

struct GolferHistory {
  std::string key;
  int history = 0;  // its number among the key's
  LineKind startKind = LineKind::Start;
  std::optional<Tenths> startBefore;  // a base's index before
  std::string startWritten;           // the day the start was written
  std::vector<ScoreFact> facts;       // every score, in number order
  std::set<int> startSeqs;            // the numbers of the start's scores
  std::map<int, Tenths> baseReduction;
  std::vector<DatedIndex> priors;

  int LastSeq() const { return facts.empty() ? 0 : facts.back().seq; }
  const ScoreFact* Fact(int seq) const;
  // The number of the score in slot k (1 = the newest entered) of a record
  // of this history; 0 when there is none.
  int SeqOfSlot(int k) const { return LastSeq() - k + 1 >= 1 ? LastSeq() - k + 1 : 0; }
  // Every revision in play order, the start first.
  std::vector<Revision> Revise() const;
};

// The league's index histories as a writer holds them: Handicap.Log as read,
// with the changes of the step being made, which go to the file with the
// records they belong to (Changes), and are forgotten when the step is not
// made (Dropped).
class LeagueHistory {
 public:
  // No history: a rule that keeps none.
  LeagueHistory() = default;
  static LeagueHistory Read(const std::string& folder);
  // The history of lines already read.
  static LeagueHistory Of(HandicapLog log);

  bool Kept() const { return kept_; }
  const HandicapLog& Log() const { return log_; }
  // What stops a writer from building on the history, naming the file, the
  // line and `fairlog history repair`: a damaged line, or no history while
  // the records hold indexes.
  std::optional<std::string> Damage(const std::vector<GolferRecord>& league) const;
  std::optional<std::string> LineDamage() const;
  // The lines in force of the golfer's history (none for a history of the
  // first form), in file order.
  std::vector<const HistoryLine*> LinesInForce(std::string_view key) const;

  // The golfer's history now: none when he has none (never had one, or it
  // ended with his deletion). A history of lines of the first form is
  // carried over as a base from his record.
  std::optional<GolferHistory> Of(const GolferRecord& golfer, const DateTime& now) const;
  // The same by the key alone; none for a history of the first form.
  std::optional<GolferHistory> Of(std::string_view key) const;

  // What a change did to the golfer's index.
  struct Change {
    std::optional<Tenths> before, after;
    int revised = 0;  // how many lines were superseded
  };
  // The golfer's history starts (again) from the scores of his record.
  Change Start(const GolferRecord& golfer, const DateTime& now, bool keep = true);
  // The score of his slot 1 was posted, played on the day given (its
  // stored date's day when none is).
  Change Post(const GolferRecord& golfer, const DateTime& now, const std::optional<std::string>& played = {},
              bool keep = true);
  // His slots were corrected: each score whose values changed is taken as
  // it now stands.
  Change Correct(const GolferRecord& golfer, const DateTime& now, bool keep = true);
  // He was deleted: his history ends.
  void End(std::string_view key, const DateTime& now);

  // The step's changes of Handicap.Log: the marks of the lines superseded
  // and the lines appended.
  std::vector<FileChange> Changes() const;
  bool Pending() const { return log_.Lines().size() > committed_ || !marked_.empty(); }
  void Made();
  void Dropped();

 private:
  Change Apply(const GolferHistory& h, const DateTime& now, bool keep);
  void AppendLine(HistoryLine line);
  void Supersede(std::size_t i);
  std::optional<GolferHistory> FromFirstForm(const std::vector<std::size_t>& lines, const GolferRecord& golfer,
                                             const DateTime& now) const;
  int NextHistoryNumber(std::string_view key) const;

  HandicapLog log_;
  bool kept_ = false;
  std::size_t committed_ = 0;
  std::vector<std::size_t> marked_;
  std::map<std::string, std::vector<std::size_t>, std::less<>> byKey_;
};

// How a golfer's record and his history stand to each other: the index his
// history gives, and what does not agree (his scores against the scores
// the history holds, its lines against what his scores give).
struct HistoryAgreement {
  bool hasHistory = false;
  std::optional<Tenths> index;
  std::vector<std::string> problems;
};
HistoryAgreement CompareWithHistory(const GolferRecord& golfer, const LeagueHistory& history, const DateTime& now);

// What `fairlog history repair` makes of a league's history: every whole
// line kept, the damaged ones dropped; a golfer whose history does not hold
// his scores (or who has none, with an index) starts one again from his
// record; a stored index that is not the one his history gives takes that
// one.
struct HistoryRepair {
  std::string text;  // Handicap.Log as it is to be
  std::vector<GolferRecord> league;
  std::vector<std::size_t> dropped;  // the numbers of the lines dropped
  std::vector<std::string> restarted, reindexed;
  bool Needed(const std::string& textNow) const { return text != textNow || !reindexed.empty() || !restarted.empty(); }
};
HistoryRepair PlanHistoryRepair(const HandicapLog& log, std::vector<GolferRecord> league, const DateTime& now);

}  // namespace fairlog
