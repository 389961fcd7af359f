// A golfer's index under the current rule from his own history: the lines
// written (each dated by play, naming its score), the reductions that stay
// with their scores, the low index of the 365 days before the latest score,
// a history that ends with a deletion and one that starts for a new golfer
// of the same key, corrections and late scores revising the history from
// their place on, and many seasons checked against a model of the rule
// written here from the rule's own text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

#include "handicap/handicap.h"
#include "handicap/handicap_by_rule.h"
#include "handicap/score_entry.h"
#include "records/record_journal.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "system/files.h"
#include "text/numform.h"

namespace fairlog::test {
namespace {

const HandicapRule kCurrent = HandicapRuleOf("rule = \"current\"");

DateTime Day(int y, int m, int d) { return DateTime{y, m, d, 12, 0, 0, 0}; }
std::int16_t Stored(const DateTime& d) { return static_cast<std::int16_t>(d.month * 1000 + d.day * 10 + d.year % 10); }

// One league folder, its history as a writer holds it, and the golfers'
// records; each change is saved as a writer saves it, in one step.
class History {
 public:
  History() : history(LeagueHistory::Read(dir.Path())) {}

  GolferRecord& Golfer(const std::string& key) {
    for (GolferRecord& g : golfers)
      if (HistoryKey(g) == key) return g;
    golfers.push_back(MakeGolfer(key));
    return golfers.back();
  }
  // A score played on the day, posted on the day of writing.
  LeagueHistory::Change Post(const std::string& key, int score, const DateTime& played, const DateTime& written,
                             float rating = 70.0f, float slope = 113.0f) {
    GolferRecord& g = Golfer(key);
    AddScore(g, ScoreEntry{Stored(played), static_cast<std::int16_t>(score), rating, slope}, rating, slope);
    const auto change = kCurrent.ComputeIndex(g, history, ScoreChange::NewScore, written);
    Save();
    return change;
  }
  LeagueHistory::Change Correct(const std::string& key, int slot, int score, const DateTime& written) {
    GolferRecord& g = Golfer(key);
    g.Entry(slot).score = static_cast<std::int16_t>(score);
    const auto change = kCurrent.ComputeIndex(g, history, ScoreChange::Correction, written);
    Save();
    return change;
  }
  void Start(const std::string& key, const DateTime& written) {
    kCurrent.ComputeIndex(Golfer(key), history, ScoreChange::Start, written);
    Save();
  }
  void Delete(const std::string& key, const DateTime& written) {
    history.End(key, written);
    Save();
    golfers.erase(
        std::remove_if(golfers.begin(), golfers.end(), [&](const GolferRecord& g) { return HistoryKey(g) == key; }),
        golfers.end());
  }
  void Save() {
    CommitStep(dir.Path(), history.Changes());
    history.Made();
  }
  std::optional<Tenths> Index(const std::string& key) {
    const GolferRecord& g = Golfer(key);
    if (g.ScoreCount() < 3) return std::nullopt;
    return TenthsOf(g.handicapIndex);
  }
  // The revisions as the history read back from the file gives them.
  std::vector<Revision> Revisions(const std::string& key) const {
    const auto h = LeagueHistory::Read(dir.Path()).Of(key);
    return h ? h->Revise() : std::vector<Revision>{};
  }
  std::string Log() const { return ReadFile(dir.PathOf("Handicap.Log")); }

  TempFolder dir;
  LeagueHistory history;
  std::vector<GolferRecord> golfers;
};

TEST(HandicapHistory, TwoScoresHaveNoIndexAndTheThirdGivesTheLowestLessTwo) {
  History h;
  const DateTime day = Day(2026, 5, 1);
  h.Post("SMITH", 90, day, day);
  h.Post("SMITH", 88, day, day);
  EXPECT_EQ(h.Index("SMITH"), std::nullopt);
  h.Post("SMITH", 95, day, day);
  EXPECT_EQ(h.Index("SMITH"), 160);  // 18.0 - 2.0
  EXPECT_EQ(kCurrent.ScoresUsed(h.Golfer("SMITH")), 1);
  // Each line names its score by number and dates it by play.
  const auto revisions = h.Revisions("SMITH");
  ASSERT_EQ(revisions.size(), 3u);  // the start (his first score) and two more
  EXPECT_EQ(revisions.back().line.seq, 3);
  EXPECT_EQ(revisions.back().line.facts.front().played, "2026-05-01");
}

TEST(HandicapHistory, AnExceptionalScoreStaysReducedAfterLaterScores) {
  History h;
  const DateTime day = Day(2026, 5, 1);
  for (int k = 0; k < 8; ++k) h.Post("SMITH", 90, day, day);  // index 20.0
  ASSERT_EQ(h.Index("SMITH"), 200);
  h.Post("SMITH", 82, Day(2026, 5, 2), Day(2026, 5, 2));  // 12.0: 8.0 below the index in force
  auto last = h.Revisions("SMITH").back();
  ASSERT_EQ(last.line.twenty.size(), 9u);
  for (const HistoryItem& d : last.line.twenty) EXPECT_EQ(d.reduction, 10);
  EXPECT_EQ(last.reduction, 10);
  EXPECT_EQ(h.Index("SMITH"), 163);  // the lowest three of 11.0, 19.0, 19.0
  for (int k = 0; k < 3; ++k) h.Post("SMITH", 90, Day(2026, 5, 3), Day(2026, 5, 3));
  last = h.Revisions("SMITH").back();
  ASSERT_EQ(last.line.twenty.size(), 12u);
  EXPECT_EQ(last.line.twenty[3], (HistoryItem{9, 120, 10}));  // the exceptional score, moved down
  EXPECT_EQ(last.line.twenty[0], (HistoryItem{12, 200, 0}));  // the later ones carry none
  EXPECT_EQ(h.Index("SMITH"), 170);                           // (11 + 19 x 3) / 4
}

TEST(HandicapHistory, CapsFromTheLowIndexOfTheYearBeforeThePlayDay) {
  History h;
  for (int k = 0; k < 20; ++k) h.Post("SMITH", 80, Day(2025, 9, 1), Day(2025, 9, 1));  // index 10.0
  ASSERT_EQ(h.Index("SMITH"), 100);
  // Twenty rounds of 90 later: computed 20.0, held by the hard cap at 5.0
  // above the lowest index of the year before, the 8.0 of three scores.
  for (int k = 0; k < 20; ++k) h.Post("SMITH", 90, Day(2026, 6, 1), Day(2026, 6, 1));
  EXPECT_EQ(h.Index("SMITH"), 130);
  const Revision last = h.Revisions("SMITH").back();
  EXPECT_EQ(last.low, 80);
  EXPECT_EQ(last.computed, 200);
  EXPECT_TRUE(last.softCap);
  EXPECT_TRUE(last.hardCap);
  // Played more than 365 days after those: the lowest is the 10.0 of
  // 2026-06-01 (the day's own revisions do not count for it).
  h.Post("SMITH", 90, Day(2026, 9, 2), Day(2026, 9, 2));
  EXPECT_EQ(h.Index("SMITH"), 150);
}

// The case: a deleted golfer's history ends; a new golfer of the
// same key starts his own, and ends at the index of a golfer NEW with the
// same scores.
TEST(HandicapHistory, ANewGolferOfADeletedOnesKeyStartsHisOwnHistory) {
  History h;
  const DateTime then = Day(2026, 3, 1);
  for (int k = 0; k < 3; ++k) h.Post("TTT", 70, then, then);
  ASSERT_EQ(h.Index("TTT"), -20);
  h.Delete("TTT", Day(2026, 3, 2));
  h.Start("TTT", Day(2026, 3, 3));  // imported again without scores
  h.Start("NEW", Day(2026, 3, 3));
  for (const std::string key : {"TTT", "NEW"}) {
    for (int k = 0; k < 20; ++k) h.Post(key, 85, Day(2026, 4, 1), Day(2026, 4, 1));
    for (int k = 0; k < 13; ++k) h.Post(key, 110, Day(2026, 5, 1), Day(2026, 5, 1));
  }
  EXPECT_EQ(h.Index("TTT"), h.Index("NEW"));
  EXPECT_EQ(h.Index("NEW"), 171);
  // The old TTT's lines stay, his archive, after the one that ends them.
  EXPECT_NE(h.Log().find("\tTTT\t1\tend\t0\t\t-2.0\tNH\t"), std::string::npos) << h.Log();
  EXPECT_NE(h.Log().find("\tTTT\t2\tstart\t0\t\t-\tNH\t"), std::string::npos) << h.Log();
  // Without a line of his own after the end, a new TTT's first score starts him.
  History again;
  for (int k = 0; k < 3; ++k) again.Post("TTT", 70, then, then);
  again.Delete("TTT", Day(2026, 3, 2));
  again.Post("TTT", 100, Day(2026, 4, 1), Day(2026, 4, 1));
  EXPECT_EQ(again.Revisions("TTT").size(), 1u);
  EXPECT_EQ(again.Revisions("TTT").front().line.kind, LineKind::Start);
}

// The case on 71.2 / 113: a 73 that brought a reduction of 2.0 is
// corrected to 86; the history is as if 86 had been posted.
TEST(HandicapHistory, ACorrectionRevisesTheHistoryAsIfTheRightScoreHadBeenPosted) {
  History h;
  const int season[] = {85, 86, 87, 85, 86, 87, 85, 86, 87, 73, 86};
  int d = 1;
  for (int score : season) {
    const DateTime day = Day(2026, 5, d++);
    h.Post("SMITH", score, day, day, 71.2f);
  }
  ASSERT_EQ(h.Index("SMITH"), 78);  // the 73's reduction of 2.0 on all ten
  const auto change = h.Correct("SMITH", 2, 86, Day(2026, 5, 20));
  EXPECT_EQ(change.before, 78);
  EXPECT_EQ(change.after, 138);
  EXPECT_EQ(change.revised, 2);  // the 73's line and the 86 after it
  EXPECT_EQ(h.Index("SMITH"), 138);
  // No revision of the 73 is in force; its lines stay, marked superseded.
  for (const Revision& r : h.Revisions("SMITH")) {
    EXPECT_EQ(r.reduction, 0);
    for (const HistoryItem& item : r.line.twenty) EXPECT_EQ(item.reduction, 0);
  }
  const std::string log = h.Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 13);
  EXPECT_EQ(log.find("S\t"), log.find("S\t2026-05-10\tSMITH\t1\tscore\t10\t")) << log;
}

// A typo corrected the next day leaves nothing behind: the golfer stands
// where one without it stands, low index, caps and all.
TEST(HandicapHistory, ATypoCorrectedLeavesNoLowIndexBehind) {
  History typo, clean;
  int d = 1;
  for (int k = 0; k < 22; ++k, ++d) {
    const DateTime day = Day(2026, 1 + d / 28, 1 + d % 28);
    const int score = k == 5 ? 55 : 80 + k % 7;
    typo.Post("A", score, day, day);
    clean.Post("A", k == 5 ? 85 : score, day, day);
    if (k == 5) typo.Correct("A", 1, 85, Day(2026, 1 + (d + 1) / 28, 1 + (d + 1) % 28));
  }
  for (int k = 0; k < 25; ++k, ++d) {
    const DateTime day = Day(2026, 1 + d / 28, 1 + d % 28);
    typo.Post("A", 95, day, day);
    clean.Post("A", 95, day, day);
  }
  EXPECT_EQ(typo.Index("A"), clean.Index("A"));
  ASSERT_EQ(typo.Revisions("A").size(), clean.Revisions("A").size());
  for (std::size_t i = 0; i < typo.Revisions("A").size(); ++i)
    EXPECT_EQ(typo.Revisions("A")[i].line.after, clean.Revisions("A")[i].line.after) << i;
}

// The take-over: a golfer's past imported at once, dated by play;
// a worse score the next day does not lower his index.
TEST(HandicapHistory, APastPostedAtOnceIsDatedByPlay) {
  History h;
  const DateTime importDay = Day(2026, 12, 1);
  std::vector<std::pair<int, DateTime>> past;
  for (int k = 0; k < 3; ++k) past.push_back({75, Day(2025, 1, 10 + k)});
  for (int k = 0; k < 22; ++k) past.push_back({90 + k % 5, Day(2025, 2 + k / 6, 1 + k % 6 * 4)});
  for (int k = 0; k < 5; ++k) past.push_back({92, Day(2026, 7 + k, 15)});
  for (const auto& [score, played] : past) h.Post("TAKE", score, played, importDay, 72.0f);
  const auto taken = h.Index("TAKE");
  ASSERT_TRUE(taken.has_value());
  EXPECT_GT(*taken, 150);  // the three 75s of January 2025 are far behind
  h.Post("TAKE", 110, Day(2026, 12, 2), Day(2026, 12, 2), 72.0f);
  EXPECT_GE(*h.Index("TAKE"), *taken);
}

// A score played before others already posted (a late round, a past
// imported after the present) takes its place by play: the same index as
// when everything was posted in play order.
TEST(HandicapHistory, ALateScoreTakesItsPlaceByPlay) {
  History late, inOrder;
  std::vector<std::pair<int, DateTime>> scores;
  for (int k = 0; k < 24; ++k) scores.push_back({78 + (k * 7) % 13, Day(2026, 1 + k / 4, 1 + (k % 4) * 7)});
  scores[17].first = 66;  // an exceptional one
  const DateTime end = Day(2026, 8, 1);
  for (const auto& [score, played] : scores) inOrder.Post("A", score, played, end);
  // The same scores, the exceptional one and another posted last.
  for (std::size_t k = 0; k < scores.size(); ++k)
    if (k != 17 && k != 3) late.Post("A", scores[k].first, scores[k].second, end);
  late.Post("A", scores[17].first, scores[17].second, end);
  late.Post("A", scores[3].first, scores[3].second, end);
  EXPECT_EQ(late.Index("A"), inOrder.Index("A"));
  const auto a = late.Revisions("A"), b = inOrder.Revisions("A");
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].line.after, b[i].line.after) << i;
    EXPECT_EQ(a[i].line.twenty.size(), b[i].line.twenty.size()) << i;
  }
}

TEST(HandicapHistory, LinesReadBackAndBadOnesAreProblems) {
  HistoryLine line;
  line.written = "2026-12-24";
  line.key = "VAN DYKE";
  line.history = 3;
  line.seq = 7;
  line.facts = {{7, "2026-12-10", {12106, 85, 71.2f, 113.0f}}};
  line.before = 135;
  line.after = -14;
  line.twenty = {{7, -14, 0}, {6, 135, 10}, {5, 200, 20}};
  const std::string text = FormatHistoryLine(line);
  EXPECT_EQ(text,
            "L\t2026-12-24\tVAN DYKE\t3\tscore\t7\t7@2026-12-10@12106/85/71.2/113\t13.5\t-1.4\t"
            "7:-1.4/0.0 6:13.5/1.0 5:20.0/2.0\t\n");
  EXPECT_TRUE(ParseHistoryLine(text.substr(0, text.size() - 1))->SameRevision(line));
  // A line of the first form: its writing day stands for its play day.
  const auto first = ParseHistoryLine("2026-05-01\tA\t5016\tNH\t15.0\t15.0/0.0 16.0/0.0 17.0/0.0");
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(first->firstForm);
  EXPECT_EQ(first->Day(), "2026-05-01");
  TempFolder dir;
  WriteFile(dir.PathOf("Handicap.Log"),
            text + "2026-12-24\tSMITH\t1\tNH\n" + text.substr(0, 20) + std::string(1, '\0') + text.substr(20) + "cut");
  const HandicapLog back = HandicapLog::Read(dir.Path());
  ASSERT_EQ(back.Lines().size(), 1u);
  EXPECT_TRUE(back.Lines()[0].SameRevision(line));
  ASSERT_EQ(back.Problems().size(), 3u);
  EXPECT_NE(back.Problems()[0].find("Handicap.Log line 2: cannot be read"), std::string::npos);
  EXPECT_NE(back.Problems()[1].find("Handicap.Log line 3: holds NUL bytes"), std::string::npos);
  EXPECT_NE(back.Problems()[2].find("Handicap.Log line 4: cut short"), std::string::npos);
  EXPECT_EQ(back.FirstDamagedLine(), 2u);
  EXPECT_EQ(back.WholeText(), text);
}

// A history of lines of the first form is carried over from the record:
// its reductions stay with the scores, its indexes of the year before count
// for the low index by the day they were written.
TEST(HandicapHistory, AHistoryOfTheFirstFormIsCarriedOver) {
  History h;
  GolferRecord& g = h.Golfer("OLD");
  for (int k = 1; k <= 20; ++k) g.Entry(k) = ScoreEntry{0, 90, 70.0f, 113.0f};
  g.SetScoreCount(20);
  std::string twenty;
  for (int k = 0; k < 20; ++k) twenty += (k == 0 ? "" : " ") + std::string("20.0/1.0");
  WriteFile(h.dir.PathOf("Handicap.Log"),
            "2026-01-10\tOLD\t0\t-\t12.0\t\n2026-02-01\tOLD\t0\t12.0\t19.0\t" + twenty + "\n");
  h.history = LeagueHistory::Read(h.dir.Path());
  // 19.0 less the reduction; held by the hard cap at 5.0 above the 12.0 of
  // 2026-01-10.
  h.Post("OLD", 90, Day(2026, 2, 2), Day(2026, 2, 2));
  EXPECT_EQ(h.Index("OLD"), 170);
  const std::string log = h.Log();
  EXPECT_NE(log.find("\tOLD\t1\tbase\t"), std::string::npos) << log;
  EXPECT_NE(log.find("2026-01-10=12.0"), std::string::npos) << log;
}

// The rule from its own text, for a golfer who posts scores in any order:
// scores taken in the order they were played; a differential is (113 /
// slope) x (score - course rating) to a tenth, halves up; the index is the
// average of the lowest of the latest twenty (1 of 3 to 5, 2 of 6 to 8, 3
// of 9 to 11, 4 of 12 to 14, 5 of 15 and 16, 6 of 17 and 18, 7 of 19, 8 of
// 20), less 2.0 for 3 scores and 1.0 for 4 and 6, to a tenth, halves up, at
// most 54.0; a score 7.0 (10.0) or more below the index before it takes 1.0
// (2.0) off itself and the nineteen before it; with twenty scores the index
// more than 3.0 above the lowest index of the 365 days before the day of
// the latest score counts half the excess, and never more than 5.0.
struct Model {
  struct Played {
    long day;
    int order;
    int score;
    double rating, slope;
  };
  static std::vector<std::optional<int>> Indexes(std::vector<Played> scores) {
    std::stable_sort(scores.begin(), scores.end(), [](const Played& a, const Played& b) {
      return a.day != b.day ? a.day < b.day : a.order < b.order;
    });
    std::vector<double> exact;
    std::vector<int> tenths, off(scores.size(), 0);
    std::vector<std::optional<int>> indexes;
    const int used[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8};
    for (std::size_t j = 0; j < scores.size(); ++j) {
      const Played& p = scores[j];
      exact.push_back(113.0 / p.slope * (p.score - p.rating));
      tenths.push_back(static_cast<int>(std::floor(exact.back() * 10.0 + 0.5 + 1e-9)));
      if (j > 0 && indexes.back()) {
        const double below = *indexes.back() / 10.0 - exact.back();
        const int take = below >= 10.0 - 1e-9 ? 20 : below >= 7.0 - 1e-9 ? 10 : 0;
        for (std::size_t i = j >= 19 ? j - 19 : 0; i <= j; ++i) off[i] += take;
      }
      const std::size_t from = j >= 19 ? j - 19 : 0;
      const int n = static_cast<int>(j - from + 1);
      if (n < 3) {
        indexes.push_back(std::nullopt);
        continue;
      }
      std::vector<int> d;
      for (std::size_t i = from; i <= j; ++i) d.push_back(tenths[i] - off[i]);
      std::sort(d.begin(), d.end());
      double sum = 0;
      for (int k = 0; k < used[n]; ++k) sum += d[static_cast<std::size_t>(k)];
      int index = static_cast<int>(std::floor(sum / used[n] + 0.5 + 1e-9));
      index += n == 3 ? -20 : n == 4 || n == 6 ? -10 : 0;
      index = std::min(index, 540);
      std::optional<int> low;
      for (std::size_t i = 0; i < j; ++i)
        if (indexes[i] && scores[i].day < p.day && scores[i].day >= p.day - 365 && (!low || *indexes[i] < *low))
          low = indexes[i];
      if (n == 20 && low && index - *low > 30) index = std::min(*low + 30 + (index - *low - 30 + 1) / 2, *low + 50);
      indexes.push_back(index);
    }
    return indexes;
  }
};

// Many seasons of random scores, some exceptional, some played months
// apart, some posted late and some corrected: every index the history gives
// is the model's for the scores as they finally stand.
TEST(HandicapHistory, RandomSeasonsAgreeWithTheModel) {
  std::mt19937 random(29);
  int capped = 0, reduced = 0, late = 0, corrected = 0;
  for (int season = 0; season < 24; ++season) {
    History h;
    std::vector<Model::Played> posted;  // in the order posted, slot 1 last
    const int count = 25 + static_cast<int>(random() % 20);
    long day = *DayNumber("2025-01-01"), first = 0;
    for (int k = 0; k < count; ++k) {
      day += static_cast<long>(random() % (k % 9 == 0 ? 120 : 9));
      long played = day;
      if (k == 0) first = day;
      if (random() % 6 == 0 && k > 0) {
        // Posted late, but after his first score, which started his history.
        played = std::max(first + 1, played - static_cast<long>(1 + random() % 40));
        ++late;
      }
      int score = 78 + static_cast<int>(random() % 25);
      if (random() % 9 == 0) score -= 12 + static_cast<int>(random() % 6);
      const float rating = 69.0f + static_cast<float>(random() % 40) / 10.0f;
      const float slope = static_cast<float>(105 + random() % 30);
      const DateTime playedOn = [&] {
        const std::string text = DayText(played);
        return Day(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2)));
      }();
      const std::string text = DayText(day);
      const DateTime written =
          Day(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2)));
      h.Post("P", score, playedOn, written, rating, slope);
      posted.push_back({played, k, score, ToSingle(TenthsOf(rating) / 10.0), static_cast<double>(WholeOf(slope))});
      if (random() % 10 == 0) {
        // A score among the latest ten corrected.
        const int slot = 1 + static_cast<int>(random() % std::min<std::size_t>(10, posted.size()));
        const int now = 80 + static_cast<int>(random() % 15);
        h.Correct("P", slot, now, written);
        posted[posted.size() - static_cast<std::size_t>(slot)].score = now;
        ++corrected;
      }
    }
    const auto model = Model::Indexes(posted);
    const auto revisions = h.Revisions("P");
    ASSERT_EQ(revisions.size(), model.size()) << season;
    for (std::size_t i = 0; i < model.size(); ++i) {
      EXPECT_EQ(revisions[i].line.after, model[i]) << "season " << season << ", revision " << i;
      capped += revisions[i].softCap ? 1 : 0;
      reduced += revisions[i].reduction != 0 ? 1 : 0;
    }
    EXPECT_EQ(h.Index("P"), model.back()) << season;
  }
  // The seasons reach what they are meant to try.
  EXPECT_GT(capped, 0);
  EXPECT_GT(reduced, 0);
  EXPECT_GT(late, 0);
  EXPECT_GT(corrected, 0);
}

}  // namespace
}  // namespace fairlog::test
