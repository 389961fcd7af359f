// check: every kind of damage named, one line each, and nothing changed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>

#include "cli_fixture.h"
#include "handicap/handicap.h"
#include "handicap/score_entry.h"
#include "safekeeping/league_lock.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;

// Every file of the folder and its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  // Keyed by path, so comparing two snapshots shows a file added, removed or changed. Folders
  // themselves get no entry.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files[e.path().string()] = ReadFile(e.path().string());
  return files;
}

// Six scores, 85 to 90, without date or own rating and slope, so the 72.0 and 113 passed to
// AddScore apply. The lowest gives 85 - 72 = 13, and 96 % of that is the 12.48 that the reports
// below quote as the stored index.
GolferRecord Played(const std::string& key) {
  GolferRecord g = MakeGolfer(key, "Last", "First", 'W');
  g.SetScoreCount(0);
  for (int i = 0; i < 6; ++i) AddScore(g, ScoreEntry{0, static_cast<std::int16_t>(85 + i), 0, 0}, 72.0f, 113.0f);
  return g;
}

// The state each damage starts from: the course files come from ToolLeague's constructor, the
// golfers' indexes agree with their scores, and Configur.Dat has its five items. Any line that
// check prints afterwards is due to the damage.
void SoundLeague(ToolLeague& l) {
  l.Golfers({Played("ABLE"), Played("BAKER")});
  l.Write("Configur.Dat", "\"FRIDAY MEN\",4,8,60,1\r\n");
}

struct Damage {
  const char* what;
  std::function<void(ToolLeague&)> make;
  // Their number matters too: it must equal the number of lines printed, so a damage with a side
  // effect, such as an index that no longer fits, has to list that line as well.
  std::vector<std::string> lines;  // each a part of one reported line
};

TEST(Check, ASoundLeagueHasNoProblems) {
  ToolLeague league;
  SoundLeague(league);
  const ToolRun run = league.Run({"check"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, "No problems found in " + league.folder.Path() + "\n");
}

TEST(Check, EachDamageIsReportedOneLineEachAndTheFolderIsLeftAsItWas) {
  // Wraps a change to the two sound golfers into a step that writes them back as the whole data
  // file. The returned function holds its own copy of change, because it runs long after this
  // call, in the loop over the cases.
  const auto withGolfers = [](std::function<void(std::vector<GolferRecord>&)> change) {
    return [change](ToolLeague& l) {
      std::vector<GolferRecord> g = {Played("ABLE"), Played("BAKER")};
      change(g);
      l.Golfers(g);
    };
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const std::vector<Damage> cases = {
      {"partial last record",
       [](ToolLeague& l) { l.Write("LeagData.Ran", l.Read("LeagData.Ran") + std::string(37, 'x')); },
       {"LeagData.Ran ends in a partial record of 37 bytes after record 2"}},
      {"more than 500",
       [](ToolLeague& l) {
         // One more than the 500 allowed. The keys come from NumberedLeague, trimmed of their
         // padding, and Played gives each golfer an index that fits his scores, so the number of
         // records is the one thing to report.
         std::vector<GolferRecord> many;
         for (const GolferRecord& g : NumberedLeague(501)) many.push_back(Played(TrimRight(g.keyName)));
         l.Golfers(many);
       },
       {"LeagData.Ran holds 501 records; the programs open at most 500"}},
      {"count no number",
       withGolfers([](auto& g) { g[1].totalScores = "x6 "; }),
       {"record 2 (BAKER): the score count \"x6 \" is no number",
        "record 2 (BAKER): the stored index 12.48 is not the one its scores give (0)"}},
      {"count out of range",
       withGolfers([](auto& g) { g[0].totalScores = " 25"; }),
       {"record 1 (ABLE): the score count 25 is not a whole number from 0 to 20",
        "record 1 (ABLE): the stored index 12.48 is not the one its scores give (0)"}},
      {"counted slot empty (a torn write)",
       withGolfers([](auto& g) { g[0].Entry(2).score = 0; }),
       {"record 1 (ABLE): the score 0 of slot 2 is outside the rule", "record 1 (ABLE): the stored index"}},
      {"NaN index",
       withGolfers([nan](auto& g) { g[0].handicapIndex = nan; }),
       {"record 1 (ABLE): the handicap index is NaN"}},
      {"infinite rating and slope",
       withGolfers([inf](auto& g) {
         // Slot 3 is among his six scores and slot 20 is not, yet both are reported: a value that
         // is not finite is named in uncounted slots too. The infinite rating also upsets the
         // index, hence the third line.
         g[1].Entry(3).courseRating = inf;
         g[1].Entry(20).slope = -inf;
       }),
       {"record 2 (BAKER): the course rating of slot 3 is infinity",
        "record 2 (BAKER): the slope of slot 20 is -infinity", "record 2 (BAKER): the stored index"}},
      {"values outside the score rule in the counted slots",
       withGolfers([](auto& g) {
         g[0].Entry(2).score = 0;
         // Each value breaks its own rule: 13456 would be month 13, 300 is above 200, 0.0 is below
         // 20.0 and 20.0 is below 55. That makes four lines for one slot.
         g[1].Entry(6) = ScoreEntry{13456, 300, 0.0f, 20.0f};
         g[1].Entry(7) = ScoreEntry{13456, 0, 0.0f, 20.0f};  // beyond his count of 6: not used
         ScoreSlots slots;
         // Computes the indexes anew from the damaged slots, so that no line about a stored index
         // joins the five expected. LoadFrom has to come first for each golfer, since the same
         // slots serve both.
         for (GolferRecord& golfer : g) slots.LoadFrom(golfer), ComputeHandicap(golfer, slots);
       }),
       {"record 1 (ABLE): the score 0 of slot 2 is outside the rule: A score is a whole number from 18 to 200",
        "record 2 (BAKER): the date 13456 of slot 6 is outside the rule: A date is MMDDY, e.g. 12016 for 1 December "
        "2026",
        "record 2 (BAKER): the score 300 of slot 6 is outside the rule: A score is a whole number from 18 to 200",
        "record 2 (BAKER): the course rating 0 of slot 6 is outside the rule: A course rating is from 20.0 to 90.0",
        "record 2 (BAKER): the slope 20 of slot 6 is outside the rule: A slope is from 55 to 155"}},
      {"index not from the scores",
       withGolfers([](auto& g) { g[0].handicapIndex = std::nextafter(g[0].handicapIndex, 100.0f); }),
       {"record 1 (ABLE): the stored index 12.4800005 is not the one its scores give (12.48)"}},
      {"duplicate key",
       withGolfers([](auto& g) { g.push_back(Played("ABLE")); }),
       {"record 3 (ABLE) has the same key as record 1"}},
      {"marked", withGolfers([](auto& g) { g[1].teeType = '*'; }), {"record 2 (BAKER) is marked for deletion"}},
      {"work file copy",
       [](ToolLeague& l) { l.Write("GolfDele.DAT", l.Read("LeagData.Ran").substr(0, 369)); },
       {"GolfDele.DAT left by a stopped deletion: recovery would undo the stopped deletion: GolfDele.DAT goes and "
        "LeagData.Ran stays as it is"}},
      {"purge's link",
       [](ToolLeague& l) {
         l.Write("GolfDele.DAT", l.Read("LeagData.Ran").substr(0, 369));
         // With LeagData.Bak a second name for the data file itself, the stopped deletion is
         // reported as one to complete; with the work file alone, in the case before, it is one to
         // undo.
         fs::create_hard_link(l.Path("LeagData.Ran"), l.Path("LeagData.Bak"));
       },
       {"GolfDele.DAT and LeagData.Bak left by a stopped deletion: recovery would complete the stopped deletion"}},
      {"own .Bak",
       [](ToolLeague& l) {
         // This LeagData.Bak is a separate file with other bytes, not a link to LeagData.Ran, so
         // recovery does not take it for part of a deletion.
         l.Write("LeagData.Bak", "abcd");
         l.Write("GolfDele.DAT", std::string(369 * 2, 'g'));
       },
       {"recovery would touch nothing and stop every program"}},
      {"stopped backup",
       [](ToolLeague& l) {
         fs::create_directories(l.Path("Backups/.making-2026-12-24_104207-a1b2c3"));
         l.Write("Backups/.making-2026-12-24_104207-a1b2c3/.lock", "");
       },
       {"Backups/.making-2026-12-24_104207-a1b2c3 was left by a backup that was stopped; the next backup removes it"}},
      {"journal left",
       [](ToolLeague& l) { l.Write("LeagData.Jnl", "FLJ1 partial"); },
       {"LeagData.Jnl is left by a stopped record write: recovery would drop LeagData.Jnl"}},
      {"home course missing",
       [](ToolLeague& l) { fs::remove(l.Path("HoCseDat.Seq")); },
       {"HoCseDat.Seq (the home course) was not found; set it in Scorbox1"}},
      {"away course short",
       [](ToolLeague& l) { l.Write("AwCseDat.Seq", "\"Pine\",\"70\"\r\n"); },
       {"AwCseDat.Seq (the away course) holds 2 of its ten fields; the rest read as 0"}},
      {"home course unreadable",
       [](ToolLeague& l) {
         fs::remove(l.Path("HoCseDat.Seq"));
         // A folder under the file's name: the name exists but cannot be read as a file, which
         // must be told apart from the missing course above.
         fs::create_directory(l.Path("HoCseDat.Seq"));
       },
       {"HoCseDat.Seq (the home course) cannot be read:"}},
      {"Configur.Dat short",
       [](ToolLeague& l) { l.Write("Configur.Dat", "\"FRIDAY\",4,8\r\n"); },
       {"Configur.Dat holds 3 items; five are needed"}},
      {"no data file",
       [](ToolLeague& l) { fs::remove(l.Path("LeagData.Ran")); },
       {"LeagData.Ran was not found: the folder holds no league yet"}},
  };
  for (const Damage& c : cases) {
    ToolLeague league;
    SoundLeague(league);
    c.make(league);
    // Taken after the damage and before the run, so that the last comparison sees only what check
    // itself did.
    const auto before = Snapshot(league.folder.Path());
    const ToolRun run = league.Run({"check"});
    EXPECT_EQ(run.status, 1) << c.what << "\n" << run.out;
    int lines = 0;
    // Every report ends in a newline. Counting them catches a report too many or too few, which
    // the search for the expected parts alone would let pass.
    for (char ch : run.out) lines += ch == '\n';
    EXPECT_EQ(lines, static_cast<int>(c.lines.size())) << c.what << "\n" << run.out;
    for (const auto& line : c.lines) EXPECT_NE(run.out.find(line), std::string::npos) << c.what << "\n" << run.out;
    EXPECT_EQ(Snapshot(league.folder.Path()), before) << c.what;
  }
}

TEST(Check, WorkFilesWhileAWriterHoldsTheLeagueMayBeADeletionInProgress) {
  ToolLeague league;
  SoundLeague(league);
  // The lock is held until the test ends, so check meets it. The work file is the same as in the
  // case of a stopped deletion, but with a writer at work check can't say it was left behind; it
  // names the holder instead and still exits with 1.
  LeagueLock writer;
  ASSERT_EQ(writer.Take(league.folder.Path(), "Scorbox1", league.clock.Now()).outcome, LeagueLock::Outcome::Taken);
  league.Write("GolfDele.DAT", league.Read("LeagData.Ran").substr(0, 369));
  const auto before = Snapshot(league.folder.Path());
  const ToolRun run = league.Run({"check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("GolfDele.DAT found while a writer holds the league: a deletion may be in progress "
                         "(Scorbox1 (process "),
            std::string::npos)
      << run.out;
  EXPECT_EQ(Snapshot(league.folder.Path()), before);
}

}  // namespace
}  // namespace fairlog::test
