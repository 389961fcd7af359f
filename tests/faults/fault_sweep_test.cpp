// Every call that changes a file of the league, failed in turn (EIO, then
// ENOSPC) by the preload of tests/support/fault_shim: no command says it
// succeeded unless its change is on disk and flushed, and after every failure
// the league is as it was before or as it is after the command.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/check.h"
#include "faults/preload.h"
#include "handicap/handicap_by_rule.h"
#include "records/golfer_file.h"
#include "records/league_files.h"
#include "records/record_journal.h"
#include "round_data/round_draw.h"
#include "round_data/round_players.h"
#include "round_data/round_posting.h"
#include "safekeeping/backups.h"
#include "safekeeping/purge_recovery.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

// The league's files as they stand (those a backup holds).
Files LeagueFiles(const std::string& folder) {
  Files files;
  for (const LeagueEntry& e : kLeagueEntries)
    if (e.backedUp && !e.folder && fs::exists(folder + "/" + e.name)) files[e.name] = ReadFile(folder + "/" + e.name);
  return files;
}

struct Ran {
  int status = -1;
  std::string err;
  std::vector<std::string> calls;  // the calls counted, "N call path"
};

// Runs the command (fairlog with its arguments, or the Scorbox1 driver) with
// the preload; failAt 0 only counts.
Ran RunWithFault(const std::string& folder, const std::vector<std::string>& args, long failAt, const char* error) {
  TempFolder io;
  std::vector<std::string> argv;
  if (args.front() == "Scorbox1") {
    argv = {"fairlog_scorbox_driver", folder, args[1]};
  } else if (args.front() == "Scorrnd1") {
    argv = {"fairlog_round_driver", folder};
  } else {
    argv = {"fairlog", "--league", folder};
    argv.insert(argv.end(), args.begin(), args.end());
  }
  const int status = RunPreloaded(argv,
                                  {{"FAULT_DIR", folder},
                                   {"FAULT_AT", std::to_string(failAt)},
                                   {"FAULT_ERRNO", error},
                                   {"FAULT_SKIP", "LeagData.Lck"},
                                   {"FAULT_LOG", io.PathOf("calls")}},
                                  io.PathOf("err"));
  Ran ran{status, ReadFile(io.PathOf("err")), {}};
  std::istringstream calls(FileExists(io.PathOf("calls")) ? ReadFile(io.PathOf("calls")) : "");
  for (std::string line; std::getline(calls, line);) ran.calls.push_back(line);
  return ran;
}

void StandardLeague(const std::string& folder) {
  WriteLeague(folder + "/LeagData.Ran", NumberedLeague(5));
  WriteFile(folder + "/HoCseDat.Seq",
            "\"Quarry Oak\",\"74.1\",\"72.0\",\"70.2\",\"130\",\"113\",\"110\",\"73\",\"72\",\"70\"\r\n");
  WriteFile(folder + "/AwCseDat.Seq", "\"Pine\",\"70\"\r\n");
  WriteFile(folder + "/DELETED.seq", "\"GONE\"\r\n");
}

// Whether the league as it stands is the one before the command.
bool Unchanged(const Files& now, const Files& before) { return now == before; }

struct Command {
  const char* name;
  std::function<void(const std::string& folder, const std::string& files)> prepare;
  std::vector<std::string> (*args)(const std::string& files);
  bool (*same)(const Files& now, const Files& before) = Unchanged;
  // What else must hold after each run, failed or not, once the next start
  // has done its part.
  void (*after)(const std::string& folder, const std::string& what) = nullptr;
  // fairlog's message after a failure says what is on disk.
  bool saysWhatIsOnDisk = false;
};

bool SaysWhatIsOnDisk(const std::string& err) {
  for (const char* said : {"nothing was changed", "the change itself was made and is on disk",
                           "is finished when the league is next opened"})
    if (err.find(said) != std::string::npos) return true;
  return false;
}

std::string Differences(const Files& now, const Files& before) {
  std::string out;
  for (const auto& [name, bytes] : now)
    if (!before.count(name) || before.at(name) != bytes) {
      out += " " + name;
      const std::string& b = before.count(name) ? before.at(name) : std::string();
      for (std::size_t i = 0; i < bytes.size() && i < b.size(); ++i)
        if (bytes[i] != b[i]) {
          out += "@" + std::to_string(i) + "=" + std::to_string(bytes[i]);
          break;
        }
      out += " size " + std::to_string(bytes.size()) + "/" + std::to_string(b.size());
    }
  for (const auto& [name, bytes] : before)
    if (!now.count(name)) out += " no " + name;
  return out;
}

bool IsWriteOrFlush(const std::string& call) {
  for (const char* kind : {" write ", " pwrite ", " pwrite64 ", " fsync ", " fdatasync "})
    if (call.find(kind) != std::string::npos) return true;
  return false;
}

// A deletion that failed leaves the golfer as he was or marked "*" for the
// next deletion, and its archive line perhaps already written (it may then
// stand twice, as the README says): the league is still the one before.
bool NotYetDeleted(const Files& now, const Files& before) {
  if (now.size() != before.size()) return false;
  if (now.at(kHomeCourseFile) != before.at(kHomeCourseFile) || now.at(kAwayCourseFile) != before.at(kAwayCourseFile))
    return false;
  const std::string& archive = now.at(kArchiveFile);
  if (archive != before.at(kArchiveFile) && !archive.starts_with(before.at(kArchiveFile))) return false;
  // The golfer marked is written as the browser showed him (his index as his
  // scores give it): the same golfer, by his key.
  const std::string &data = now.at(kDataFileName), &old = before.at(kDataFileName);
  if (data.size() != old.size()) return false;
  for (std::size_t at = 0; at < data.size(); at += 369) {
    const bool marked = data[at + 128] == '*';
    if (marked ? data.compare(at, 15, old, at, 15) != 0 : data.compare(at, 369, old, at, 369) != 0) return false;
  }
  return true;
}

// Every backup in the folder holds the league's files whole.
void ExpectBackupsWhole(const std::string& folder, const Files& before, const Files& after, const std::string& what) {
  for (const std::string& name : ListBackups(folder)) {
    const Files held = LeagueFiles(folder + "/" + kBackupFolder + "/" + name);
    EXPECT_TRUE(held == before || held == after) << what << ": backup " << name << " is not whole";
  }
}

void Sweep(const Command& c) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers' runtime refuses a preload";
  TempFolder files;
  Files before, after;
  long calls = 0;
  {
    TempFolder league;
    c.prepare(league.Path(), files.Path());
    before = LeagueFiles(league.Path());
    const Ran counted = RunWithFault(league.Path(), c.args(files.Path()), 0, "EIO");
    ASSERT_EQ(counted.status, 0) << c.name << ": " << counted.err;
    after = LeagueFiles(league.Path());
    calls = static_cast<long>(counted.calls.size());
  }
  ASSERT_GT(calls, 3) << c.name;
  for (const char* error : {"EIO", "ENOSPC"}) {
    for (long n = 1; n <= calls; ++n) {
      TempFolder league;
      c.prepare(league.Path(), files.Path());
      const Ran ran = RunWithFault(league.Path(), c.args(files.Path()), n, error);
      const std::string what = std::string(c.name) + ", " + error + " at " +
                               (n <= static_cast<long>(ran.calls.size()) ? ran.calls[n - 1] : std::to_string(n));
      const Files now = LeagueFiles(league.Path());
      EXPECT_TRUE(c.same(now, before) || now == after)
          << what << ": the league is part before, part after" << Differences(now, before);
      EXPECT_TRUE(ran.status != 0 || now == after) << what << ": said it succeeded, but the change is not there";
      if (n <= static_cast<long>(ran.calls.size()) && IsWriteOrFlush(ran.calls[n - 1])) {
        // A write or a flush that failed has no way round it: the command
        // can never say it succeeded.
        EXPECT_EQ(ran.status, 1) << what << ": said it succeeded" << ran.err;
        // fairlog says why; Scorbox1 says it in a box.
        const bool tool = c.args(files.Path()).front() != "Scorbox1";
        const char* reason = std::strcmp(error, "EIO") == 0 ? "Input/output error" : "No space left on device";
        EXPECT_TRUE(!tool || ran.err.find(reason) != std::string::npos) << what << ": " << ran.err;
      }
      if (c.saysWhatIsOnDisk && ran.status != 0) {
        EXPECT_TRUE(SaysWhatIsOnDisk(ran.err)) << what << ": " << ran.err;
      }
      ExpectBackupsWhole(league.Path(), before, after, what);
      if (c.after != nullptr) c.after(league.Path(), what);
    }
  }
}

TEST(FaultSweep, Import) {
  Sweep({"import",
         [](const std::string& folder, const std::string& files) {
           StandardLeague(folder);
           WriteFile(files + "/new.csv",
                     "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,handicap\r\n"
                     "NEW1,,New,,,,,W,10\r\n");
         },
         [](const std::string& files) {
           return std::vector<std::string>{"import", "golfers", files + "/new.csv"};
         }});
}

TEST(FaultSweep, Backup) {
  Sweep({"backup", [](const std::string& folder, const std::string&) { StandardLeague(folder); },
         [](const std::string&) { return std::vector<std::string>{"backup"}; }});
}

TEST(FaultSweep, Restore) {
  Sweep({"restore",
         [](const std::string& folder, const std::string&) {
           StandardLeague(folder);
           MakeBackup(folder, DateTime{2026, 1, 1, 10, 0, 0, 0});
           WriteLeague(folder + "/LeagData.Ran", NumberedLeague(2));
           WriteFile(folder + "/HoCseDat.Seq", "\"Changed\"\r\n");
         },
         [](const std::string&) {
           return std::vector<std::string>{"restore", "2026-01-01_100000"};
         }});
}

TEST(FaultSweep, AGolferAddedInScorbox1) {
  Sweep({"golfer add", [](const std::string& folder, const std::string&) { StandardLeague(folder); },
         [](const std::string&) {
           return std::vector<std::string>{"Scorbox1", "add"};
         }});
}

TEST(FaultSweep, AScoreAddedInScorbox1) {
  Sweep({"score add", [](const std::string& folder, const std::string&) { StandardLeague(folder); },
         [](const std::string&) {
           return std::vector<std::string>{"Scorbox1", "score"};
         }});
}

TEST(FaultSweep, AGolferDeletedInScorbox1) {
  Sweep({"deletion", [](const std::string& folder, const std::string&) { StandardLeague(folder); },
         [](const std::string&) {
           return std::vector<std::string>{"Scorbox1", "delete"};
         },
         NotYetDeleted});
}

// The league of the sweep with a round of its five golfers drawn and their
// scores typed, not yet posted.
void LeagueWithARound(const std::string& folder) {
  StandardLeague(folder);
  Round r;
  r.date = 12246;
  r.year = 2026;
  r.course = CourseOfRound(ReadCourseFile(folder + "/" + kHomeCourseFile), true);
  r.firstTime = "0800";
  std::vector<int> records;
  const auto golfers = ReadLeagueRecords(folder);
  for (std::size_t i = 0; i < golfers.size(); ++i) {
    r.players.push_back(PlayerOfRound(golfers[i], r.course, HandicapRule{}));
    r.players.back().gross = 80 + static_cast<int>(i);
    records.push_back(static_cast<int>(i) + 1);
  }
  SetFlights(r, records);
  PlaceGroups(r, DrawGroups(r));
  WriteRound(folder, r);
}

// After the save, or its failure at any call and the settling at the next
// start: the round says posted exactly for the players whose score is in
// their records.
void RoundAgreesWithTheRecords(const std::string& folder, const std::string& what) {
  Round r = ReadRound(folder, "2026-12-24");
  SettlePosting(folder, r);
  r = ReadRound(folder, "2026-12-24");
  EXPECT_NE(r.state, RoundState::Posting) << what;
  const auto league = ReadLeagueRecords(folder);
  for (const RoundPlayer& p : r.players) {
    const GolferRecord& g = league[static_cast<std::size_t>(FindGolfer(league, p.key))];
    const bool inRecord = g.ScoreCount() > 0 && g.Entry(1) == PostedScore(r, p);
    EXPECT_EQ(p.posted, inRecord) << what << ": " << p.key;
    EXPECT_TRUE(p.gross.has_value()) << what << ": the typed score of " << p.key << " is kept";
  }
}

TEST(FaultSweep, ARoundPostedInScorrnd1) {
  Sweep({"round post", [](const std::string& folder, const std::string&) { LeagueWithARound(folder); },
         [](const std::string&) { return std::vector<std::string>{"Scorrnd1"}; }, Unchanged,
         RoundAgreesWithTheRecords});
}

// A score of a posted round corrected in Scorbox1: after every failure,
// once the next start has recovered the league, the round's gross is the
// score the record holds, both as before or both as after; nothing is left
// staged.
void RoundFollowsTheRecord(const std::string& folder, const std::string& what) {
  const RecoveryResult recovery = RecoverLeague(folder);
  EXPECT_FALSE(recovery.mustEnd) << what;
  EXPECT_TRUE(StagedFiles(folder).empty()) << what;
  const Round r = ReadRound(folder, "2026-12-24");
  const auto league = ReadLeagueRecords(folder);
  for (const RoundPlayer& p : r.players) {
    const GolferRecord& g = league[static_cast<std::size_t>(FindGolfer(league, p.key))];
    ASSERT_TRUE(p.posted) << what;
    EXPECT_EQ(g.Entry(1).date, r.date) << what;
    EXPECT_EQ(p.gross, g.Entry(1).score) << what << ": " << p.key << "'s round and record differ";
  }
}

TEST(FaultSweep, APostedScoreCorrectedInScorbox1WithItsRound) {
  Sweep({"correction",
         [](const std::string& folder, const std::string&) {
           LeagueWithARound(folder);
           Round r = ReadRound(folder, "2026-12-24");
           ASSERT_EQ(PostRound(folder, r, DateTime{2026, 12, 24, 9, 0, 0, 0}).posted, 5);
           fs::remove_all(folder + "/" + kBackupFolder);  // the posting's, of the league before it
         },
         [](const std::string&) {
           return std::vector<std::string>{"Scorbox1", "correct"};
         },
         Unchanged, RoundFollowsTheRecord});
}

// A league under the current rule: five golfers with six scores each, the
// day given, their histories started on the day of writing; the away course
// whole, so that check has nothing else to say.
void CurrentRuleLeague(const std::string& folder, const DateTime& written, int date) {
  StandardLeague(folder);
  WriteFile(folder + "/AwCseDat.Seq", ReadFile(folder + "/HoCseDat.Seq"));
  WriteFile(folder + "/League.toml", "[handicap]\nrule = \"current\"\n");
  std::vector<GolferRecord> golfers = NumberedLeague(5);
  const HandicapRule rule = ReadHandicapRule(folder);
  LeagueHistory history = rule.ReadHistory(folder);
  for (std::size_t i = 0; i < golfers.size(); ++i) {
    GolferRecord& g = golfers[i];
    for (int k = 1; k <= 6; ++k)
      g.Entry(k) = ScoreEntry{static_cast<std::int16_t>(date), static_cast<std::int16_t>(84 + k + i), 72.0f, 113.0f};
    g.SetScoreCount(6);
    rule.ComputeIndex(g, history, ScoreChange::Start, written);
  }
  WriteLeagueRecords(folder, golfers, history.Changes());
}

// After the next start (its recovery), the records and the history agree:
// check has nothing to say of the history, the indexes or a journal.
void HistoryAgrees(const std::string& folder, const std::string& what) {
  RecoverLeague(folder);
  EXPECT_FALSE(FileExists(folder + "/" + kJournalFile)) << what;
  for (const std::string& problem : cli::CheckLeague(folder, DateTime{2026, 12, 24, 21, 0, 0, 0})) {
    const bool aboutHistory =
        problem.find("Handicap.Log") != std::string::npos || problem.find("index") != std::string::npos ||
        problem.find("history") != std::string::npos || problem.find("LeagData") != std::string::npos;
    EXPECT_FALSE(aboutHistory) << what << ": " << problem;
  }
}

// A deletion under the current rule: not yet made, or made with the end of
// the golfer's history; the history is the one before, or has that end.
bool NotYetDeletedUnderTheCurrentRule(const Files& now, const Files& before) {
  Files records = now, old = before;
  records.erase(kHandicapLogFile);
  old.erase(kHandicapLogFile);
  if (!NotYetDeleted(records, old)) return false;
  const std::string& log = now.at(kHandicapLogFile);
  const bool marked = now.at(kDataFileName) != before.at(kDataFileName);
  return marked ? log.starts_with(before.at(kHandicapLogFile)) && log.find("\tend\t") != std::string::npos
                : log == before.at(kHandicapLogFile);
}

TEST(FaultSweep, AnImportOfScoresUnderTheCurrentRule) {
  Sweep({"import scores, current rule",
         [](const std::string& folder, const std::string& files) {
           CurrentRuleLeague(folder, DateTime{2026, 12, 1, 9, 0, 0, 0}, 12016);
           WriteFile(files + "/scores.csv",
                     "key,date,score\r\nGOLFER002,2026-12-10,80\r\nGOLFER003,2026-11-20,70\r\n"
                     "GOLFER002,2026-12-11,95\r\n");
         },
         [](const std::string& files) {
           return std::vector<std::string>{"import", "scores", files + "/scores.csv"};
         },
         Unchanged, HistoryAgrees, true});
}

TEST(FaultSweep, AScoreAddedInScorbox1UnderTheCurrentRule) {
  Sweep({"score add, current rule",
         [](const std::string& folder, const std::string&) {
           CurrentRuleLeague(folder, DateTime{1993, 7, 1, 9, 0, 0, 0}, 6013);
         },
         [](const std::string&) {
           return std::vector<std::string>{"Scorbox1", "score"};
         },
         Unchanged, HistoryAgrees});
}

TEST(FaultSweep, ACorrectionInScorbox1UnderTheCurrentRule) {
  Sweep({"correction, current rule",
         [](const std::string& folder, const std::string&) {
           CurrentRuleLeague(folder, DateTime{1993, 7, 1, 9, 0, 0, 0}, 6013);
         },
         [](const std::string&) {
           return std::vector<std::string>{"Scorbox1", "revise"};
         },
         Unchanged, HistoryAgrees});
}

TEST(FaultSweep, AGolferDeletedInScorbox1UnderTheCurrentRule) {
  Sweep({"deletion, current rule",
         [](const std::string& folder, const std::string&) {
           CurrentRuleLeague(folder, DateTime{1993, 7, 1, 9, 0, 0, 0}, 6013);
         },
         [](const std::string&) {
           return std::vector<std::string>{"Scorbox1", "delete"};
         },
         NotYetDeletedUnderTheCurrentRule, HistoryAgrees});
}

TEST(FaultSweep, ARoundPostedInScorrnd1UnderTheCurrentRule) {
  Sweep({"round post, current rule",
         [](const std::string& folder, const std::string&) {
           CurrentRuleLeague(folder, DateTime{2026, 12, 1, 9, 0, 0, 0}, 12016);
           const Files league = LeagueFiles(folder);
           LeagueWithARound(folder);
           // The round's league is the one under the current rule.
           for (const auto& [name, bytes] : league) WriteFile(folder + "/" + name, bytes);
         },
         [](const std::string&) { return std::vector<std::string>{"Scorrnd1"}; }, Unchanged,
         [](const std::string& folder, const std::string& what) {
           HistoryAgrees(folder, what);
           RoundAgreesWithTheRecords(folder, what);
         }});
}

// The switch of rule: League.toml, the records and the history all before
// or all after.
TEST(FaultSweep, TheSwitchToTheCurrentRule) {
  Sweep({"config set handicap.rule current",
         [](const std::string& folder, const std::string&) {
           CurrentRuleLeague(folder, DateTime{2026, 12, 1, 9, 0, 0, 0}, 12016);
           RemoveFile(folder + "/League.toml");
           RemoveFile(folder + "/Handicap.Log");
           // The indexes as the league's rule gives them.
           std::vector<GolferRecord> golfers = ReadLeagueRecords(folder);
           LeagueHistory none;
           for (GolferRecord& g : golfers) HandicapRule{}.ComputeIndex(g, none, ScoreChange::Start, DateTime{});
           WriteLeagueRecords(folder, golfers);
         },
         [](const std::string&) {
           return std::vector<std::string>{"config", "set", "handicap.rule", "current", "--yes"};
         },
         Unchanged, HistoryAgrees, true});
}

}  // namespace
}  // namespace fairlog::test
