// fairlog demo: a league to explore that fairlog check passes under either
// rule, a season of Friday scores newest first in every golfer's slots, one
// round posted into the records and one scored and drawn but not posted,
// the same league again for the same day; and a folder that holds anything
// is refused and left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "cli_fixture.h"
#include "records/course_stats.h"
#include "records/golfer_file.h"
#include "records/schedule_config.h"
#include "records/score_date.h"
#include "round_data/round.h"
#include "system/files.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;

// Thursday 24 December 2026: the season's last Friday is the 18th.
const DateTime kThursday = {2026, 12, 24, 10, 42, 7, 0};

// Runs the demo command with the clock held at day. The season's weeks are reckoned back from that
// day, so a test that expects fixed dates must keep the default or work out its own.
ToolRun Demo(const std::vector<std::string>& args, const DateTime& day = kThursday) {
  FakeClock clock{day};
  std::vector<std::string> all = {"demo"};
  all.insert(all.end(), args.begin(), args.end());
  return RunTool(all, clock);
}

// Puts --league and the folder ahead of the command, on a copy of the arguments. The clock stands
// at the day Demo takes by default, so a league made for that day is also read on it.
ToolRun On(const std::string& folder, std::vector<std::string> args) {
  FakeClock clock{kThursday};
  args.insert(args.begin(), {"--league", folder});
  return RunTool(args, clock);
}

// The day a stored score date stands for, as days since the epoch; 0 for none.
long DayNumber(int mmddy) {
  // A stored date keeps only the last digit of its year: 12186 is 18 December of a year ending in
  // 6, and kThursday as the reference day makes that 2026.
  const CalendarDay d = StoredDateDay(mmddy, kThursday);
  // Day 0 is 1 January 1970, a Thursday, so a date that cannot be read fails IsFriday instead of
  // slipping through.
  if (!d.Known()) return 0;
  using namespace std::chrono;
  return sys_days{year{d.year} / month{static_cast<unsigned>(d.month)} / day{static_cast<unsigned>(d.day)}}
      .time_since_epoch()
      .count();
}

// 18 December 2026 is day number 20805, one more than a multiple of 7; day 0 was a Thursday, so it
// is a Friday.
bool IsFriday(long dayNumber) {
  return std::chrono::weekday{std::chrono::sys_days{std::chrono::days{dayNumber}}} == std::chrono::Friday;
}

TEST(Demo, MakesALeagueThatCheckPassesUnderEitherRule) {
  struct Case {
    std::vector<std::string> options;
    const char* rule;  // as fairlog config shows it
    bool history;      // Handicap.Log: only the current rule keeps one
    const char* says;
  } const cases[] = {
      {{}, "\"league\"", false, "under the league's rule"},
      {{"--rule", "current"}, "\"current\"", true, "under the current rule"},
      {{"--rule", "league"}, "\"league\"", false, "under the league's rule"},
      {{"--rule", "average"}, "\"average\"", false, "under the average rule"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    TempFolder top;
    const std::string folder = top.PathOf("demo");
    std::vector<std::string> args = {folder};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun made = Demo(args);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("A demonstration league is in " + folder + ": 24 golfers with "), std::string::npos)
        << made.out;
    EXPECT_NE(made.out.find(c.says), std::string::npos) << made.out;
    EXPECT_NE(made.out.find("the round of the week 2026-12-11 posted and 2026-12-18 drawn and scored"),
              std::string::npos)
        << made.out;
    EXPECT_NE(made.out.find("Explore it with: Scorbox1 --league " + folder + "\n"), std::string::npos) << made.out;

    // The whole output is compared as well as the status, so even a remark that left the status at
    // 0 would fail.
    const ToolRun check = On(folder, {"check"});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_EQ(check.out, "No problems found in " + folder + "\n");
    EXPECT_NE(On(folder, {"config"}).out.find(std::string("handicap.rule = ") + c.rule + "\n"), std::string::npos);
    // Compared with the flag for every rule: the log must be absent under league and average as
    // much as present under current.
    EXPECT_EQ(fs::exists(folder + "/Handicap.Log"), c.history);

    // Both courses and the schedules' title are there for every screen that
    // needs them.
    for (const char* course : {"HoCseDat.Seq", "AwCseDat.Seq"}) {
      const CourseStats stats = ReadCourseFile(folder + "/" + course);
      EXPECT_FALSE(stats.Name().empty()) << course;
      for (char tee : {'B', 'W', 'R'}) {
        // Both start at 0, so a tee whose values were never filled in fails the bounds below.
        float rating = 0, slope = 0;
        ASSERT_TRUE(SelectTeeValues(stats, tee, rating, slope));
        EXPECT_GT(rating, 60.0f) << course << " " << tee;
        EXPECT_GE(slope, 55.0f) << course << " " << tee;
      }
    }
    EXPECT_TRUE(ReadScheduleConfig(folder + "/Configur.Dat").usable);
  }
}

TEST(Demo, EveryGolferHasASeasonOfFridayScoresNewestFirst) {
  TempFolder top;
  const std::string folder = top.PathOf("demo");
  ASSERT_EQ(Demo({folder}).status, 0);
  const std::vector<GolferRecord> league = ReadLeagueRecords(folder);
  ASSERT_EQ(league.size(), 24u);
  // The file's order is not the key order, so that a program that took one
  // for the other shows it.
  std::vector<std::string> keys;
  for (const GolferRecord& g : league) keys.push_back(g.keyName);
  EXPECT_FALSE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());

  const long lastFriday = DayNumber(12186);
  for (const GolferRecord& g : league) {
    SCOPED_TRACE(g.keyName);
    const int count = g.ScoreCount();
    EXPECT_GE(count, 5);  // an index under either rule
    // One day past the last Friday, so that the strict comparison lets slot 1 hold the 18th
    // itself. After that each dated slot must be older than the dated one before it, which also
    // rules out two scores on one day.
    long newer = lastFriday + 1;
    for (int slot = 1; slot <= count; ++slot) {
      const ScoreEntry& e = g.Entry(slot);
      if (e.date == 0) continue;  // the five scores of a handicap he came with
      const long day = DayNumber(e.date);
      EXPECT_TRUE(IsFriday(day)) << "slot " << slot << ": " << e.date;
      EXPECT_LT(day, newer) << "slot " << slot;
      // Strictly later than 112 days before the 18th leaves sixteen Fridays, from 4 September to
      // 18 December.
      EXPECT_GT(day, lastFriday - 16 * 7) << "slot " << slot;
      newer = day;
    }
  }
}

TEST(Demo, OneRoundIsPostedIntoTheRecordsAndTheOtherWaitsOnItsScoreSheet) {
  TempFolder top;
  const std::string folder = top.PathOf("demo");
  ASSERT_EQ(Demo({folder, "--rule", "current"}).status, 0);
  EXPECT_EQ(ListRounds(folder), (std::vector<std::string>{"2026-12-11", "2026-12-18"}));
  const std::vector<GolferRecord> league = ReadLeagueRecords(folder);
  // Records pad the key name with blanks to its width, while a round's player holds it without
  // them, hence the trim. The pointer leads into league, which must stay unchanged while it is
  // used.
  auto golfer = [&](const std::string& key) -> const GolferRecord* {
    for (const GolferRecord& g : league)
      if (TrimRight(g.keyName) == key) return &g;
    return nullptr;
  };
  // Looks through the slots from 1 up to the count and gives the first score of that date. An
  // empty result keeps "no score that day" apart from any number, and compares unequal to every
  // gross.
  auto scoreOn = [](const GolferRecord& g, std::int16_t date) -> std::optional<int> {
    for (int slot = 1; slot <= g.ScoreCount(); ++slot)
      if (g.Entry(slot).date == date) return g.Entry(slot).score;
    return std::nullopt;
  };
  const Round posted = ReadRound(folder, "2026-12-11");
  const Round open = ReadRound(folder, "2026-12-18");
  EXPECT_TRUE(posted.Finished());
  EXPECT_FALSE(open.AnyPosted());
  // Pointers, so that the loop can tell by address which round it holds and turn the check on the
  // records around.
  for (const Round* r : {&posted, &open}) {
    EXPECT_GE(r->players.size(), 16u);
    EXPECT_LT(r->players.size(), league.size());  // some stay away
    EXPECT_FALSE(r->groups.empty());
    for (const RoundPlayer& p : r->players) {
      SCOPED_TRACE(p.key);
      // Players of the open round need a gross too: scored is not yet posted. The assertion comes
      // first because *p.gross below needs a value.
      ASSERT_TRUE(p.gross.has_value());
      const GolferRecord* g = golfer(p.key);
      ASSERT_NE(g, nullptr);
      // A posted gross is the golfer's score of that day; the open round's
      // are in no record yet.
      if (r == &posted)
        EXPECT_EQ(scoreOn(*g, r->date), *p.gross);
      else
        EXPECT_FALSE(scoreOn(*g, r->date).has_value());
    }
  }
  EXPECT_NE(posted.course.home, open.course.home);
}

TEST(Demo, TheSameDayGivesTheSameLeague) {
  TempFolder top;
  ASSERT_EQ(Demo({top.PathOf("a")}).status, 0);
  ASSERT_EQ(Demo({top.PathOf("b")}).status, 0);
  // Compared byte for byte across two folders, so neither the folder's path nor anything random
  // may get into these files. Handicap.Log is not listed, as the default rule writes none.
  for (const char* name : {"LeagData.Ran", "HoCseDat.Seq", "AwCseDat.Seq", "Configur.Dat", "League.toml",
                           "Rounds/2026-12-11.json", "Rounds/2026-12-18.json"})
    EXPECT_EQ(ReadFile(top.PathOf("a/") + name), ReadFile(top.PathOf("b/") + name)) << name;
  // Another day, another season.
  TempFolder later;
  // 2 March 2027 is a Tuesday; the last Friday before it is 26 February, and the other round is a
  // week older, the 19th.
  ASSERT_EQ(Demo({later.PathOf("c")}, {2027, 3, 2, 9, 0, 0, 0}).status, 0);
  EXPECT_EQ(ListRounds(later.PathOf("c")), (std::vector<std::string>{"2027-02-19", "2027-02-26"}));
}

TEST(Demo, AFolderThatHoldsAnythingIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* name;
    bool folder;
    // The end of the refusal: the names of a league's own files and folders bring "holds a
    // league", while the other two, PRINTER.TXT among them, bring only "is not empty".
    const char* says;
  } const cases[] = {
      {"LeagData.Ran", false, "holds a league (LeagData.Ran)"},
      {"HoCseDat.Seq", false, "holds a league (HoCseDat.Seq)"},
      {"Rounds", true, "holds a league (Rounds)"},
      {"Configur.Dat", false, "holds a league (Configur.Dat)"},
      {"Backups", true, "holds a league (Backups)"},
      {"PRINTER.TXT", false, "is not empty (it holds PRINTER.TXT)"},
      {"notes.txt", false, "is not empty (it holds notes.txt)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string path = folder.PathOf(c.name);
    if (c.folder)
      fs::create_directory(path);
    else
      WriteFile(path, "kept as it is\r\n");
    const ToolRun run = Demo({folder.Path()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "fairlog: " + folder.Path() + " " + c.says +
                           "; a demonstration league is made only in a new or empty folder\n");
    // Listing the folder catches anything demo may have added before it refused; with one entry
    // expected, the listing's unspecified order does not matter.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder.Path())) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{c.name});
    if (!c.folder) {
      EXPECT_EQ(ReadFile(path), "kept as it is\r\n");
    }
  }
  TempFolder top;
  WriteFile(top.PathOf("file"), "");
  // A plain file in the folder's place gets its own message, without the advice about a new or
  // empty folder.
  const ToolRun file = Demo({top.PathOf("file")});
  EXPECT_EQ(file.status, 1);
  EXPECT_EQ(file.err, "fairlog: " + top.PathOf("file") + " is not a folder\n");
}

TEST(Demo, AFolderThatIsNotThereIsMadeWithItsParents) {
  TempFolder top;
  const std::string folder = top.PathOf("clubs/friday/demo");
  ASSERT_EQ(Demo({folder}).status, 0);
  EXPECT_EQ(ReadLeagueRecords(folder).size(), 24u);
  // An empty folder will do as well.
  fs::create_directory(top.PathOf("empty"));
  EXPECT_EQ(Demo({top.PathOf("empty")}).status, 0);
}

TEST(Demo, AWrongCommandLineIsStatusTwo) {
  TempFolder top;
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } const cases[] = {
      {{}, "folder is required"},
      {{top.PathOf("d"), "--rule", "usga"},
       "fairlog: --rule: \"usga\" is no rule; it is \"league\", \"current\" or \"average\"\n"},
  };
  for (const Case& c : cases) {
    const ToolRun run = Demo(c.args);
    EXPECT_EQ(run.status, 2) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // The second case names this path, so a wrong rule has to be found before the folder is made.
    EXPECT_FALSE(fs::exists(top.PathOf("d")));
  }
}

}  // namespace
}  // namespace fairlog::test
