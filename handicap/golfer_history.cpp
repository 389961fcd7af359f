/*
 * Keeps golfers' handicap histories as lines of a log and recomputes them from the scores those
 * lines hold. LeagueHistory picks the lines in force for a key and turns them into a
 * GolferHistory; Revise replays its scores in order of play, and Apply supersedes the lines that
 * no longer match and appends new ones. This happens in memory: Changes gives the file writes,
 * after which the caller settles the state with Made or, if they failed, Dropped. Comparison and
 * repair use the same replay to test the golfer records against the log.
 */
#include "handicap/golfer_history.h"

#include <algorithm>

#include "records/league_files.h"
#include "records/score_date.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

// Lookups in byKey_ use this trimmed form, and new lines are written with it; an untrimmed name
// would miss the golfer's own lines.
std::string KeyOf(const GolferRecord& g) { return TrimRight(g.keyName); }

// Slots are walked up to this count, so a damaged count in a record cannot lead past the last
// entry.
int CountOf(const GolferRecord& g) { return std::clamp(g.ScoreCount(), 0, GolferRecord::kScoreEntries); }

// Days are compared as text. Scores of one day fall back on their sequence number, the order in
// which they were entered, so the replay order does not depend on how the facts are stored.
bool Before(const ScoreFact& a, const ScoreFact& b) {
  return a.played != b.played ? a.played < b.played : a.seq < b.seq;
}

// The lowest of the indexes dated in the window before the day.
void Lower(std::optional<Tenths>& low, const std::string& day, const std::optional<Tenths>& index, long until) {
  // The window includes its first day but not the day itself, so an index made on the same day
  // cannot serve as the low index. An entry without an index or a readable day is passed over.
  const auto d = DayNumber(day);
  if (!index || !d || *d >= until || *d < until - kLowIndexDays) return;
  if (!low || *index < *low) low = index;
}

}  // namespace

// Turns a stored date into the day used for ordering, and does not return a day after today. An
// unknown date counts as today. With today 10 March 2024, a date read as 5 November 2024 becomes 5
// November 2014.
std::string PlayDayOf(std::int16_t date, const DateTime& now) {
  const CalendarDay d = StoredDateDay(date, now);
  if (!d.Known()) return DayOf(now);
  const std::string day = DayOf(DateTime{d.year, d.month, d.day, 0, 0, 0, 0});
  if (day <= DayOf(now)) return day;
  // No score was played after today: the year ten before, of the same digit.
  const std::string earlier = DayOf(DateTime{d.year - 10, d.month, d.day, 0, 0, 0, 0});
  // Ten years before a leap year is not a leap year, so 29 February has no counterpart there; when
  // DayNumber gives nothing for the earlier day, today is taken.
  return DayNumber(earlier) ? earlier : DayOf(now);
}

// True for the dates that PlayDayOf would move away from the future, judged before that move; an
// unknown date gives false.
bool PlayedAfter(std::int16_t date, const DateTime& now) {
  const CalendarDay d = StoredDateDay(date, now);
  return d.Known() && DayOf(DateTime{d.year, d.month, d.day, 0, 0, 0, 0}) > DayOf(now);
}

// The pointer leads into facts, so it is good only until that vector is changed.
const ScoreFact* GolferHistory::Fact(int seq) const {
  for (const ScoreFact& f : facts)
    if (f.seq == seq) return &f;
  return nullptr;
}

// Replays the whole history from its scores: one revision for the start, then one for each score
// played after it. The start is pushed even when there are no scores, so the result is not empty
// and callers may take back() unchecked. Because each step builds on the index before it, a score
// that is corrected or slips in earlier can change the later revisions too.
std::vector<Revision> GolferHistory::Revise() const {
  std::vector<ScoreFact> order = facts;
  std::stable_sort(order.begin(), order.end(), Before);
  const int n = static_cast<int>(order.size());
  // The start covers every score played up to its latest one: a score
  // played before that joins it.
  int startEnd = -1;
  for (int i = 0; i < n; ++i)
    if (startSeqs.count(order[static_cast<std::size_t>(i)].seq)) startEnd = i;
  // A Base start carries reductions over from earlier lines, as its scores are not replayed one by
  // one; a Start begins with none.
  std::vector<Tenths> reductionOf(static_cast<std::size_t>(n), 0);
  if (startKind == LineKind::Base)
    for (int i = 0; i < n; ++i)
      if (auto it = baseReduction.find(order[static_cast<std::size_t>(i)].seq); it != baseReduction.end())
        reductionOf[static_cast<std::size_t>(i)] = it->second;
  // What the score at each place took off the latest twenty at its place,
  // itself and the nineteen before it.
  std::vector<Tenths> taken(static_cast<std::size_t>(n), 0);
  // Gives the differentials that count at place j, newest first as CurrentIndex expects, with the
  // reductions they bear at that moment. Reductions from later scores are left out, so an older
  // revision comes out as it stood then.
  auto twentyAt = [&](int j) {
    std::vector<HistoryItem> twenty;
    for (int i = j; i >= 0 && i > j - GolferRecord::kScoreEntries; --i) {
      Tenths reduction = reductionOf[static_cast<std::size_t>(i)];
      // A score at place k lowers places k - 19 to k, so place i collects from k = i to i + 19. A
      // 10 taken at place 25 reaches place 6 but not place 5. Places inside the start take nothing
      // themselves; their share comes from reductionOf.
      for (int k = std::max(i, startEnd + 1); k <= j && k < i + GolferRecord::kScoreEntries; ++k)
        reduction += taken[static_cast<std::size_t>(k)];
      const ScoreFact& f = order[static_cast<std::size_t>(i)];
      twenty.push_back({f.seq, Rounded(DifferentialOf(f.entry)), reduction});
    }
    return twenty;
  };
  // Looks at the indexes after capping, of the revisions done so far and of the priors carried
  // over by a Base. Without a readable day there is no window, hence no low index.
  auto lowBefore = [&](const std::vector<Revision>& done, const std::string& day) {
    std::optional<Tenths> low;
    const auto until = DayNumber(day);
    if (!until) return low;
    for (const Revision& r : done) Lower(low, r.line.Day(), r.line.after, *until);
    for (const DatedIndex& p : priors) Lower(low, p.day, p.index, *until);
    return low;
  };
  auto held = [](Revision& r, const std::vector<HistoryItem>& items, const std::optional<Tenths>& low) {
    std::vector<ReducedDifferential> twenty;
    for (const HistoryItem& item : items) twenty.push_back({item.value, item.reduction});
    // Computed twice: without the caps for the figure shown as computed, and with them for the
    // index that takes effect.
    r.computed = CurrentIndex(twenty, std::nullopt);
    r.line.after = CurrentIndex(twenty, low);
    if (low && r.computed && static_cast<int>(twenty.size()) >= GolferRecord::kScoreEntries) {
      r.low = low;
      const Tenths excess = *r.computed - *low;
      r.softCap = excess > 30;
      // Half of what lies beyond 3.0, a half going up, is still more than 5.0.
      r.hardCap = r.softCap && 30 + (excess - 30 + 1) / 2 > 50;
    }
  };

  std::vector<Revision> done;
  Revision start;
  start.line.key = key;
  start.line.history = history;
  start.line.kind = startKind;
  start.line.written = startWritten;
  start.line.before = startKind == LineKind::Base ? startBefore : std::nullopt;
  for (int i = 0; i <= startEnd; ++i) start.line.facts.push_back(order[static_cast<std::size_t>(i)]);
  // The facts were copied in order of play; sorted by number, the last one gives the latest
  // sequence number of the start, which the next line relies on.
  std::sort(start.line.facts.begin(), start.line.facts.end(),
            [](const ScoreFact& a, const ScoreFact& b) { return a.seq < b.seq; });
  start.line.seq = start.line.facts.empty() ? 0 : start.line.facts.back().seq;
  start.line.twenty = startEnd >= 0 ? twentyAt(startEnd) : std::vector<HistoryItem>{};
  if (startKind == LineKind::Base) {
    const std::string day = start.line.Day();
    const auto d = DayNumber(day);
    for (const DatedIndex& p : priors)
      if (const auto pd = DayNumber(p.day); d && pd && *pd >= *d - kLowIndexDays) start.line.priors.push_back(p);
    held(start, start.line.twenty, lowBefore({}, day));
  } else {
    // A Start has no earlier indexes to draw on, so its index is not capped.
    held(start, start.line.twenty, std::nullopt);
  }
  done.push_back(start);

  for (int j = startEnd + 1; j < n; ++j) {
    const ScoreFact& f = order[static_cast<std::size_t>(j)];
    Revision r;
    r.line.key = key;
    r.line.history = history;
    r.line.kind = LineKind::Score;
    r.line.seq = f.seq;
    r.line.facts = {f};
    r.line.before = done.back().line.after;
    // This must be set before twentyAt(j), which adds taken[j] to the new score and those before
    // it. The reduction is measured against the index before this score, not the one it produces.
    taken[static_cast<std::size_t>(j)] = r.reduction = ExceptionalReduction(r.line.before, DifferentialOf(f.entry));
    r.line.twenty = twentyAt(j);
    // The low index comes from days strictly before the day of play, so two scores of one day do
    // not cap each other.
    held(r, r.line.twenty, lowBefore(done, f.played));
    done.push_back(r);
  }
  return done;
}

LeagueHistory LeagueHistory::Read(const std::string& folder) { return Of(HandicapLog::Read(folder)); }

LeagueHistory LeagueHistory::Of(HandicapLog log) {
  LeagueHistory h;
  h.kept_ = true;
  h.log_ = std::move(log);
  // Lines below committed_ stand in the file; those from it on are pending additions. Supersede,
  // Changes, Made and Dropped all depend on this border.
  h.committed_ = h.log_.Lines().size();
  for (std::size_t i = 0; i < h.log_.Lines().size(); ++i) h.byKey_[h.log_.Lines()[i].key].push_back(i);
  return h;
}

std::optional<std::string> LeagueHistory::LineDamage() const {
  if (log_.Problems().empty()) return std::nullopt;
  return log_.Problems().front() + "; nothing was written: fairlog history repair keeps every whole line and mends it";
}

// Gives a reason to refuse writing, or nothing. A history that was not read from a log has nothing
// to check. Damaged lines come first; a missing log matters only if some golfer not marked for
// deletion has scores enough for an index.
std::optional<std::string> LeagueHistory::Damage(const std::vector<GolferRecord>& league) const {
  if (!kept_) return std::nullopt;
  if (auto damage = LineDamage()) return damage;
  if (log_.Found()) return std::nullopt;
  // A golfer whose slots are still empty (an import of golfers that keeps
  // his count for the scores that complete him) has no index yet.
  const auto holdsScores = [](const GolferRecord& g) {
    for (int k = 1; k <= CountOf(g); ++k)
      if (g.Entry(k).score != 0 || g.Entry(k).date != 0) return true;
    return false;
  };
  for (const GolferRecord& g : league)
    if (g.teeType != '*' && CountOf(g) >= kFewestScoresForIndex && holdsScores(g))
      return std::string(kHandicapLogFile) + " is not there, but the records hold indexes (" + KeyOf(g) +
             " has one); nothing was written: fairlog history repair starts every golfer's history from his record";
  return std::nullopt;
}

namespace {

// Where a key's history stands: which of his lines are in force.
struct Live {
  // None means no lines to go by, Ended that the latest history was closed, FirstForm that only
  // lines without a history number exist, and Numbered that the lines of the highest number count.
  enum class State { None, Ended, FirstForm, Numbered } state = State::None;
  int history = 0;
  std::vector<std::size_t> lines;  // the lines in force, in file order
};

Live LiveOf(const std::vector<HistoryLine>& all, const std::vector<std::size_t>& ofKey) {
  Live live;
  // Starting below zero lets a line of history 0 count as numbered; End writes that number when it
  // closes a first-form history.
  int highest = -1;
  for (std::size_t i : ofKey)
    if (!all[i].firstForm && !all[i].superseded) highest = std::max(highest, all[i].history);
  if (highest < 0) {
    std::size_t from = 0;
    // In the first form a new Start simply follows the old lines, so the last one opens what is in
    // force. Without a Start the lines count from the first.
    for (std::size_t k = 0; k < ofKey.size(); ++k)
      if (all[ofKey[k]].kind == LineKind::Start) from = k;
    for (std::size_t k = from; k < ofKey.size(); ++k) live.lines.push_back(ofKey[k]);
    live.state = live.lines.empty() ? Live::State::None : Live::State::FirstForm;
    return live;
  }
  live.history = highest;
  for (std::size_t i : ofKey) {
    const HistoryLine& l = all[i];
    if (l.firstForm || l.superseded || l.history != highest) continue;
    // One End closes the whole history, whatever lines stand beside it, so those already gathered
    // are thrown away.
    if (l.kind == LineKind::End) {
      live.state = Live::State::Ended;
      live.lines.clear();
      return live;
    }
    live.lines.push_back(i);
  }
  live.state = Live::State::Numbered;
  return live;
}

}  // namespace

// Rebuilds a numbered history from its lines alone. A first-form history gives nothing here
// because it also needs the golfer's record; the overload taking a GolferRecord handles both.
std::optional<GolferHistory> LeagueHistory::Of(std::string_view key) const {
  const auto it = byKey_.find(key);
  if (it == byKey_.end()) return std::nullopt;
  const auto& all = log_.Lines();
  const Live live = LiveOf(all, it->second);
  if (live.state != Live::State::Numbered) return std::nullopt;
  GolferHistory h;
  h.key = std::string(key);
  h.history = live.history;
  bool started = false;
  for (std::size_t i : live.lines) {
    const HistoryLine& l = all[i];
    if (l.kind == LineKind::Start || l.kind == LineKind::Base) {
      // A start written again (a score joined it) stands after the lines
      // it governs: the last one is the start.
      started = true;
      h.startKind = l.kind;
      h.startBefore = l.before;
      h.startWritten = l.written;
      h.startSeqs.clear();
      h.baseReduction.clear();
      h.priors = l.priors;
      for (const ScoreFact& f : l.facts) h.startSeqs.insert(f.seq);
      if (l.kind == LineKind::Base)
        for (const HistoryItem& item : l.twenty) h.baseReduction[item.seq] = item.reduction;
    }
  }
  if (!started) return std::nullopt;
  std::map<int, ScoreFact> facts;
  for (std::size_t i : live.lines) {
    const HistoryLine& l = all[i];
    const bool start = l.kind == LineKind::Start || l.kind == LineKind::Base;
    // Later lines overwrite earlier ones with the same number, so the newest copy of a score wins.
    // The map also leaves the facts in order of sequence number.
    for (const ScoreFact& f : l.facts)
      if (!start || h.startSeqs.count(f.seq)) facts[f.seq] = f;
  }
  for (auto& [seq, f] : facts) h.facts.push_back(f);
  return h;
}

// Carries a first-form history into a numbered one without writing anything. The scores come from
// the record, the reductions and the index before from the last line. The lines must not be empty,
// which LiveOf ensures for the FirstForm state.
std::optional<GolferHistory> LeagueHistory::FromFirstForm(const std::vector<std::size_t>& lines,
                                                          const GolferRecord& golfer, const DateTime& now) const {
  const auto& all = log_.Lines();
  const HistoryLine& last = all[lines.back()];
  GolferHistory h;
  h.key = KeyOf(golfer);
  h.history = NextHistoryNumber(h.key);
  h.startKind = LineKind::Base;
  h.startBefore = last.after;
  h.startWritten = DayOf(now);
  const int n = CountOf(golfer);
  for (int k = n; k >= 1; --k) {
    const ScoreEntry& e = golfer.Entry(k);
    // The oldest slot gets number 1 and slot 1 the highest: with 20 scores, slot 20 becomes 1 and
    // slot 1 becomes 20.
    const int seq = n - k + 1;
    h.facts.push_back({seq, PlayDayOf(e.date, now), e});
    h.startSeqs.insert(seq);
    if (static_cast<std::size_t>(k) <= last.twenty.size())
      h.baseReduction[seq] = last.twenty[static_cast<std::size_t>(k - 1)].reduction;
  }
  // The old indexes become priors, dated by the day they were written, so that the low index is
  // not lost in the change of form.
  for (std::size_t i : lines)
    if (all[i].after) h.priors.push_back({all[i].written, *all[i].after});
  return h;
}

std::optional<GolferHistory> LeagueHistory::Of(const GolferRecord& golfer, const DateTime& now) const {
  const std::string key = KeyOf(golfer);
  const auto it = byKey_.find(key);
  if (it == byKey_.end()) return std::nullopt;
  const Live live = LiveOf(log_.Lines(), it->second);
  if (live.state == Live::State::FirstForm) return FromFirstForm(live.lines, golfer, now);
  return Of(key);
}

// The pointers lead into the log's own lines; appending, Made or Dropped can leave them dangling.
// For a first-form history the list is empty, as its lines cannot be set against revisions.
std::vector<const HistoryLine*> LeagueHistory::LinesInForce(std::string_view key) const {
  std::vector<const HistoryLine*> lines;
  const auto it = byKey_.find(key);
  if (it == byKey_.end()) return lines;
  const Live live = LiveOf(log_.Lines(), it->second);
  if (live.state == Live::State::Numbered)
    for (std::size_t i : live.lines) lines.push_back(&log_.Lines()[i]);
  return lines;
}

namespace {

std::string ScoreShown(const ScoreEntry& e) {
  return "date " + std::to_string(e.date) + ", score " + std::to_string(e.score) + ", course rating " +
         ShortestSingle(e.courseRating) + ", slope " + ShortestSingle(e.slope);
}

}  // namespace

// Checks the record against the history in two steps: the slots against the facts, then the lines
// in force against a fresh replay. Each step stops at its first mismatch. A golfer with too few
// scores for an index may lack a history without that being a problem.
HistoryAgreement CompareWithHistory(const GolferRecord& golfer, const LeagueHistory& history, const DateTime& now) {
  HistoryAgreement a;
  const auto h = history.Of(golfer, now);
  const int n = CountOf(golfer);
  if (!h) {
    if (n >= kFewestScoresForIndex)
      a.problems.push_back(std::string("has an index but no history in ") + kHandicapLogFile);
    return a;
  }
  a.hasHistory = true;
  const std::vector<Revision> revisions = h->Revise();
  a.index = revisions.back().line.after;
  for (int k = 1; k <= n; ++k) {
    const ScoreFact* fact = h->Fact(h->SeqOfSlot(k));
    if (fact != nullptr && fact->entry == golfer.Entry(k)) continue;
    // If the fact for slot 1 is absent, or the history has fewer scores than the record, the
    // record is ahead of the log; other mismatches mean that a score differs.
    if (k == 1 && (fact == nullptr || h->LastSeq() < n))
      a.problems.push_back("his last score (slot 1: " + ScoreShown(golfer.Entry(1)) + ") is not in " +
                           kHandicapLogFile + ": his history's last revision is older than his last score");
    else
      a.problems.push_back("the score of slot " + std::to_string(k) + " (" + ScoreShown(golfer.Entry(k)) +
                           ") is not the one " + kHandicapLogFile + " holds for it" +
                           (fact != nullptr ? " (" + ScoreShown(fact->entry) + ")" : std::string()));
    break;
  }
  // Each line in force is the revision his scores give at its place.
  const auto lines = history.LinesInForce(a.problems.empty() ? KeyOf(golfer) : std::string());
  for (const HistoryLine* line : lines) {
    const auto same = std::find_if(revisions.begin(), revisions.end(), [line](const Revision& r) {
      // A history has a single start revision, so a Start or Base line is matched by kind and
      // content; a score line must carry the same sequence number too.
      return r.line.kind == line->kind && (line->kind != LineKind::Score || r.line.seq == line->seq) &&
             line->SameRevision(r.line);
    });
    if (same == revisions.end()) {
      a.problems.push_back(std::string(kHandicapLogFile) + " line " + std::to_string(line->number) +
                           " is not what his scores give at its place");
      break;
    }
  }
  return a;
}

// Superseded and ended lines count as well, so a number once used for this key is not given out
// again and old lines cannot mix with a new history. The first number is 1.
int LeagueHistory::NextHistoryNumber(std::string_view key) const {
  int highest = 0;
  if (const auto it = byKey_.find(key); it != byKey_.end())
    for (std::size_t i : it->second)
      if (!log_.Lines()[i].firstForm) highest = std::max(highest, log_.Lines()[i].history);
  return highest + 1;
}

void LeagueHistory::AppendLine(HistoryLine line) {
  line.superseded = false;
  line.offset = 0;
  line.number = 0;
  // The size before the push is the index the new line will have, so this must come first. Offset
  // and number stay 0 until Made assigns them.
  byKey_[line.key].push_back(log_.Lines().size());
  log_.Lines().push_back(std::move(line));
}

void LeagueHistory::Supersede(std::size_t i) {
  log_.Lines()[i].superseded = true;
  // A pending line has no bytes in the file to mark; Changes just leaves it out.
  if (i < committed_) marked_.push_back(i);
}

// Brings the log in line with a replay of h. Revisions that match their line leave it untouched,
// with its written day; others replace it. With keep false the result and the count of replaced
// lines are worked out but nothing is altered.
LeagueHistory::Change LeagueHistory::Apply(const GolferHistory& h, const DateTime& now, bool keep) {
  const std::vector<Revision> revisions = h.Revise();
  Change change;
  change.after = revisions.back().line.after;
  // The lines in force of this history, the start's and each score's.
  std::optional<std::size_t> startLine;
  std::map<int, std::size_t> scoreLines;
  if (const auto it = byKey_.find(h.key); it != byKey_.end()) {
    const Live live = LiveOf(log_.Lines(), it->second);
    // Lines of another history number are left alone. A new history needs no marks on the old one,
    // since LiveOf goes by the highest number.
    if (live.state == Live::State::Numbered && live.history == h.history)
      for (std::size_t i : live.lines) {
        const HistoryLine& l = log_.Lines()[i];
        if (l.kind == LineKind::Score)
          scoreLines[l.seq] = i;
        else
          startLine = i;
      }
  }
  std::vector<std::size_t> superseded;
  std::vector<HistoryLine> appended;
  std::set<std::size_t> matched;
  for (const Revision& r : revisions) {
    std::optional<std::size_t> existing;
    if (r.line.kind == LineKind::Score) {
      if (auto it = scoreLines.find(r.line.seq); it != scoreLines.end()) existing = it->second;
    } else {
      existing = startLine;
    }
    if (existing) matched.insert(*existing);
    if (existing && log_.Lines()[*existing].SameRevision(r.line)) continue;
    if (existing) superseded.push_back(*existing);
    HistoryLine line = r.line;
    line.written = DayOf(now);
    appended.push_back(std::move(line));
  }
  // A score that joined the start has no line of its own any more.
  for (const auto& [seq, i] : scoreLines)
    if (!matched.count(i)) superseded.push_back(i);
  change.revised = static_cast<int>(superseded.size());
  if (!keep) return change;
  for (std::size_t i : superseded) Supersede(i);
  for (HistoryLine& line : appended) AppendLine(std::move(line));
  return change;
}

// Opens a new history from the record as it stands, under the next free number; earlier reductions
// and low indexes do not carry over.
LeagueHistory::Change LeagueHistory::Start(const GolferRecord& golfer, const DateTime& now, bool keep) {
  GolferHistory h;
  h.key = KeyOf(golfer);
  h.history = NextHistoryNumber(h.key);
  h.startKind = LineKind::Start;
  h.startWritten = DayOf(now);
  const int n = CountOf(golfer);
  for (int k = n; k >= 1; --k) {
    const int seq = n - k + 1;
    h.facts.push_back({seq, PlayDayOf(golfer.Entry(k).date, now), golfer.Entry(k)});
    h.startSeqs.insert(seq);
  }
  std::optional<Tenths> before;
  // The old index has to be read before Apply: once the new lines are kept, the lookup would find
  // the new history.
  if (const auto old = Of(golfer, now)) before = old->Revise().back().line.after;
  Change change = Apply(h, now, keep);
  change.before = before;
  return change;
}

// Expects the record with the new score already in slot 1. The throw comes before any line is
// touched, so a refusal leaves the history as it was.
LeagueHistory::Change LeagueHistory::Post(const GolferRecord& golfer, const DateTime& now,
                                          const std::optional<std::string>& played, bool keep) {
  // A history of the first form is carried over from the record as it was
  // before this score: its slot 1 is the new score.
  std::optional<GolferHistory> old;
  if (const auto it = byKey_.find(KeyOf(golfer)); it != byKey_.end()) {
    const Live live = LiveOf(log_.Lines(), it->second);
    if (live.state == Live::State::FirstForm) {
      GolferRecord before = golfer;
      // Moves the slots back by one to undo the posting. The score that dropped off the end is no
      // longer known, so the last slot is emptied and the count falls by one, from 20 to 19 on a
      // full record.
      for (int k = 1; k < GolferRecord::kScoreEntries; ++k) before.Entry(k) = golfer.Entry(k + 1);
      before.Entry(GolferRecord::kScoreEntries) = {};
      before.SetScoreCount(std::max(0, CountOf(golfer) - 1));
      old = FromFirstForm(live.lines, before, now);
    } else {
      old = Of(KeyOf(golfer));
    }
  }
  if (!old) {
    // With exactly three scores the new one has just made the first index possible, so a missing
    // history is normal. With four or more there was an index before this score, and its history
    // should exist.
    if (CountOf(golfer) > kFewestScoresForIndex)
      throw FileError(KeyOf(golfer) + " has an index but no history in " + kHandicapLogFile +
                      "; nothing was written: fairlog history repair starts his history from his record");
    return Start(golfer, now, keep);
  }
  GolferHistory h = *old;
  const ScoreEntry& e = golfer.Entry(1);
  h.facts.push_back({h.LastSeq() + 1, played ? *played : PlayDayOf(e.date, now), e});
  Change change = Apply(h, now, keep);
  change.before = old->Revise().back().line.after;
  return change;
}

// Takes over changed entries from the record, under the sequence numbers they already have, then
// replays everything. Here three scores without a history are refused, as no new score explains
// the gap.
LeagueHistory::Change LeagueHistory::Correct(const GolferRecord& golfer, const DateTime& now, bool keep) {
  const auto old = Of(golfer, now);
  if (!old) {
    if (CountOf(golfer) >= kFewestScoresForIndex)
      throw FileError(KeyOf(golfer) + " has an index but no history in " + kHandicapLogFile +
                      "; nothing was written: fairlog history repair starts his history from his record");
    return Start(golfer, now, keep);
  }
  GolferHistory h = *old;
  for (int k = 1; k <= CountOf(golfer); ++k) {
    const int seq = h.SeqOfSlot(k);
    for (ScoreFact& f : h.facts) {
      if (f.seq != seq || f.entry == golfer.Entry(k)) continue;
      // The day of play is derived again only when the stored date changed; otherwise a day given
      // explicitly at posting would be lost when just the score is corrected.
      if (f.entry.date != golfer.Entry(k).date) f.played = PlayDayOf(golfer.Entry(k).date, now);
      f.entry = golfer.Entry(k);
    }
  }
  Change change = Apply(h, now, keep);
  change.before = old->Revise().back().line.after;
  return change;
}

// Closes the history in force with an End line and does nothing if there is none or it has already
// ended. The line is pending but indexed at once, so later lookups see the history as ended.
void LeagueHistory::End(std::string_view key, const DateTime& now) {
  const auto it = byKey_.find(key);
  if (it == byKey_.end()) return;
  const Live live = LiveOf(log_.Lines(), it->second);
  if (live.state != Live::State::Numbered && live.state != Live::State::FirstForm) return;
  HistoryLine end;
  end.written = DayOf(now);
  end.key = std::string(key);
  end.history = live.state == Live::State::FirstForm ? 0 : live.history;
  end.kind = LineKind::End;
  if (const auto h = Of(key)) end.before = h->Revise().back().line.after;
  // Of(key) gives nothing for the first form, so the index before the end comes from the last line
  // in force.
  if (live.state == Live::State::FirstForm) end.before = log_.Lines()[live.lines.back()].after;
  AppendLine(std::move(end));
}

std::vector<FileChange> LeagueHistory::Changes() const {
  std::vector<FileChange> changes;
  // A superseded line is marked by one byte at its offset and keeps its length, so the offsets of
  // the lines after it still hold.
  for (std::size_t i : marked_) changes.push_back(FileChange::WriteAt(kHandicapLogFile, log_.Lines()[i].offset, "S"));
  std::string text;
  for (std::size_t i = committed_; i < log_.Lines().size(); ++i)
    if (!log_.Lines()[i].superseded) text += FormatHistoryLine(log_.Lines()[i]);
  if (!text.empty()) changes.push_back(FileChange::Append(kHandicapLogFile, log_.Size(), std::move(text)));
  return changes;
}

// To be called once the writes of Changes are in the file. Pending lines become committed, with
// offsets counted on from the old size; the skipping and formatting must match Changes, or later
// marks would land in the wrong place.
void LeagueHistory::Made() {
  auto& lines = log_.Lines();
  std::vector<HistoryLine> kept(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(committed_));
  std::size_t at = log_.Size();
  std::size_t number = kept.empty() ? 0 : kept.back().number;
  for (std::size_t i = committed_; i < lines.size(); ++i) {
    if (lines[i].superseded) continue;
    HistoryLine line = lines[i];
    line.offset = at;
    line.number = ++number;
    at += FormatHistoryLine(line).size();
    kept.push_back(std::move(line));
  }
  if (at != log_.Size()) log_.SetFound();
  log_.SetSize(at);
  lines = std::move(kept);
  committed_ = lines.size();
  marked_.clear();
  // Leaving out superseded pending lines shifts the indexes, so the map is built anew.
  byKey_.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) byKey_[lines[i].key].push_back(i);
}

// Undoes what is pending when the writes were not made: added lines are cut off and marks taken
// back. marked_ holds only committed lines, so its indexes remain valid after the cut.
void LeagueHistory::Dropped() {
  auto& lines = log_.Lines();
  lines.resize(committed_);
  for (std::size_t i : marked_) lines[i].superseded = false;
  marked_.clear();
  byKey_.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) byKey_[lines[i].key].push_back(i);
}

}  // namespace fairlog

namespace fairlog {

// Plans the repair without writing: the league is a copy, returned with corrected indexes beside
// the new text of the log. A golfer who disagrees with the whole lines gets a new history from his
// record; one who differs only in the stored index gets the index of his history.
HistoryRepair PlanHistoryRepair(const HandicapLog& log, std::vector<GolferRecord> league, const DateTime& now) {
  HistoryRepair repair;
  repair.dropped = log.DamagedLines();
  // The whole lines, as a file of their own.
  LeagueHistory history = LeagueHistory::Of(HandicapLog::Parse(log.WholeText(), kHandicapLogFile));
  for (GolferRecord& g : league) {
    if (g.teeType == '*') continue;  // his history ended with the mark
    const HistoryAgreement a = CompareWithHistory(g, history, now);
    if (!a.problems.empty()) {
      const auto change = history.Start(g, now);
      g.handicapIndex = change.after ? IndexValue(*change.after) : 0.0f;
      repair.restarted.push_back(KeyOf(g));
    } else if (a.hasHistory && (a.index ? IndexValue(*a.index) : 0.0f) != g.handicapIndex) {
      g.handicapIndex = a.index ? IndexValue(*a.index) : 0.0f;
      repair.reindexed.push_back(KeyOf(g));
    }
  }
  repair.text = log.WholeText();
  // Start uses a new history number and so supersedes nothing; the changes here hold appended text
  // and no one-byte marks, and can be joined to the whole lines.
  for (const FileChange& c : history.Changes()) repair.text += c.bytes;
  repair.league = std::move(league);
  return repair;
}

}  // namespace fairlog
