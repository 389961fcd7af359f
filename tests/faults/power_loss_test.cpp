// A power loss at every call of a golfer add, a score add, a deletion, an
// import and a restore. The preload of tests/support/fault_shim traces every
// change to a file of the league folder; the replay builds the folder as the
// disk would hold it after a power loss at each point: only flushed data and
// only the folder entries of a flushed folder are kept, and the last write
// not yet flushed may be torn at each 512-byte boundary or have reached the
// disk as its size alone (zeros). In every state, once the next program has
// done its recovery, each golfer is as before or as after the operation (or
// as a whole record the program wrote), or his record is named damaged; no
// mixed record is accepted silently and a blank record never counts as a
// golfer.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "faults/preload.h"
#include "handicap/golfer_history.h"
#include "handicap/handicap_by_rule.h"
#include "records/golfer_file.h"
#include "records/golfer_record.h"
#include "records/league_files.h"
#include "records/record_damage.h"
#include "safekeeping/backups.h"
#include "safekeeping/purge_recovery.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "system/files.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kRecord = GolferRecord::kSize;

struct Event {
  char kind = 0;
  unsigned long inode = 0;
  long long offset = 0, length = 0;
  bool truncate = false;
  std::string name, to, bytes;
};

std::vector<Event> ReadTrace(const std::string& trace) {
  std::vector<Event> events;
  std::size_t at = 0;
  while (at < trace.size()) {
    const std::size_t end = trace.find('\n', at);
    if (end == std::string::npos) break;
    std::istringstream line(trace.substr(at, end - at));
    at = end + 1;
    Event e;
    line >> e.kind;
    int truncate = 0;
    switch (e.kind) {
      case 'O':
        line >> e.inode >> truncate >> e.name;
        e.truncate = truncate != 0;
        break;
      case 'W':
        line >> e.inode >> e.offset >> e.length;
        e.bytes = trace.substr(at, static_cast<std::size_t>(e.length));
        at += static_cast<std::size_t>(e.length);
        break;
      case 'T': line >> e.inode >> e.length; break;
      case 'S': line >> e.inode; break;
      case 'R':
      case 'L': line >> e.name >> e.to; break;
      case 'U': line >> e.name; break;
      default: break;
    }
    events.push_back(e);
  }
  return events;
}

// The league folder as the disk holds it: the contents of each file as far
// as they were flushed, and the names as far as the folder was.
class Disk {
 public:
  explicit Disk(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      struct stat st {};
      ::stat(entry.path().c_str(), &st);
      const auto inode = static_cast<unsigned long>(st.st_ino);
      const std::string bytes = ReadFile(entry.path().string());
      files_[inode] = {bytes, bytes};
      names_[entry.path().filename().string()] = inode;
    }
    flushedNames_ = names_;
  }

  void Apply(const Event& e) {
    switch (e.kind) {
      case 'O':
        files_.try_emplace(e.inode);
        names_[e.name] = e.inode;
        if (e.truncate) files_[e.inode].now.clear();
        break;
      case 'W': {
        std::string& now = files_[e.inode].now;
        const auto end = static_cast<std::size_t>(e.offset + e.length);
        if (now.size() < end) now.resize(end, '\0');
        now.replace(static_cast<std::size_t>(e.offset), e.bytes.size(), e.bytes);
        pending_[e.inode] = e;
        break;
      }
      case 'T': files_[e.inode].now.resize(static_cast<std::size_t>(e.length), '\0'); break;
      case 'S':
        files_[e.inode].flushed = files_[e.inode].now;
        pending_.erase(e.inode);
        break;
      case 'D': flushedNames_ = names_; break;
      case 'R':
        if (names_.count(e.name)) names_[e.to] = names_[e.name];
        names_.erase(e.name);
        break;
      case 'L':
        if (names_.count(e.name)) names_[e.to] = names_[e.name];
        break;
      case 'U': names_.erase(e.name); break;
      default: break;
    }
  }

  // The states a power loss now leaves: the flushed one, and for each write
  // not yet flushed, that write torn at each 512-byte boundary and its size
  // alone reached the disk.
  std::vector<std::map<std::string, std::string>> States() const {
    std::vector<std::map<std::string, std::string>> states{Flushed({})};
    for (const auto& [inode, w] : pending_) {
      const std::string& flushed = files_.at(inode).flushed;
      const auto from = static_cast<std::size_t>(w.offset), to = from + w.bytes.size();
      for (std::size_t cut = (from / 512 + 1) * 512; cut < to; cut += 512) {
        std::string torn = flushed;
        if (torn.size() < cut) torn.resize(cut, '\0');
        torn.replace(from, cut - from, w.bytes.substr(0, cut - from));
        states.push_back(Flushed({{inode, torn}}));
      }
      if (to > flushed.size()) {
        std::string sized = flushed;
        sized.resize(to, '\0');
        states.push_back(Flushed({{inode, sized}}));
      }
    }
    return states;
  }

 private:
  struct File {
    std::string flushed, now;
  };
  std::map<std::string, std::string> Flushed(const std::map<unsigned long, std::string>& instead) const {
    std::map<std::string, std::string> state;
    for (const auto& [name, inode] : flushedNames_) {
      const auto other = instead.find(inode);
      state[name] = other != instead.end() ? other->second : files_.at(inode).flushed;
    }
    return state;
  }
  std::map<unsigned long, File> files_;
  std::map<std::string, unsigned long> names_, flushedNames_;
  std::map<unsigned long, Event> pending_;
};

std::map<std::string, std::string> RecordsByKey(const std::string& data) {
  std::map<std::string, std::string> byKey;
  for (std::size_t at = 0; at + kRecord <= data.size(); at += kRecord)
    byKey[TrimRight(data.substr(at, 15))] = data.substr(at, kRecord);
  return byKey;
}

// Runs the operation with the preload tracing; returns the trace.
std::string Traced(const std::string& folder, std::vector<std::string> command) {
  TempFolder io;
  for (auto& a : command)
    if (a == "LEAGUE") a = folder;
  const int status =
      RunPreloaded(command, {{"FAULT_DIR", folder}, {"FAULT_TRACE", io.PathOf("trace")}}, io.PathOf("err"));
  EXPECT_EQ(status, 0) << command[0] << " " << command.back() << ": " << ReadFile(io.PathOf("err"));
  return ReadFile(io.PathOf("trace"));
}

struct Operation {
  const char* name;
  std::function<void(const std::string& folder, const std::string& files)> prepare;
  std::vector<std::string> command;
  // One journalled step: the records, the history and the settings all as
  // before or all as after, once the next program has done its recovery.
  bool oneStep = false;
};

// The files one step changes together.
std::map<std::string, std::string> StepFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const char* name : {kDataFileName, kHandicapLogFile, kSettingsFile})
    if (FileExists(folder + "/" + name)) files[name] = ReadFile(folder + "/" + name);
  return files;
}

// Under a rule that keeps a history, every golfer's record and history
// agree: his scores are the ones it holds, his index the one it gives.
void HistoryAgrees(const std::string& folder, const std::string& where) {
  const HandicapRule rule = ReadHandicapRule(folder);
  const LeagueHistory history = rule.ReadHistory(folder);
  if (!history.Kept()) return;
  EXPECT_TRUE(history.Log().Problems().empty()) << where << ": " << history.Log().Problems().front();
  for (const GolferRecord& g : ReadLeagueRecords(folder)) {
    if (g.teeType == '*') continue;  // his history ended with the mark
    const HistoryAgreement a = CompareWithHistory(g, history, DateTime{2026, 12, 24, 21, 0, 0, 0});
    for (const std::string& p : a.problems) ADD_FAILURE() << where << ": " << TrimRight(g.keyName) << " " << p;
    EXPECT_EQ(a.index ? IndexValue(*a.index) : 0.0f, g.handicapIndex) << where << ": " << TrimRight(g.keyName);
  }
}

void StandardLeague(const std::string& folder) {
  // Golfers with twenty scores each, all different: a score added drops the
  // oldest, and a record torn between its old and its new slots keeps a
  // count of 20 with every slot filled, which only the journal tells.
  std::vector<GolferRecord> golfers;
  for (const GolferRecord& g : NumberedLeague(12)) {
    GolferRecord played = g;
    for (int k = 1; k <= 20; ++k)
      played.Entry(k) = {static_cast<std::int16_t>(1012 + k * 10), static_cast<std::int16_t>(70 + k), 72.0f, 113.0f};
    played.SetScoreCount(20);
    golfers.push_back(played);
  }
  // In key order: GOLFER002, whom the score add is for, is record 2, which
  // a 512-byte boundary crosses among its slots.
  std::sort(golfers.begin(), golfers.end(), [](const auto& a, const auto& b) { return a.keyName < b.keyName; });
  WriteLeague(folder + "/LeagData.Ran", golfers);
  WriteFile(folder + "/HoCseDat.Seq",
            "\"Quarry Oak\",\"74.1\",\"72.0\",\"70.2\",\"130\",\"113\",\"110\",\"73\",\"72\",\"70\"\r\n");
}

void Replay(const Operation& op) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers' runtime refuses a preload";
  TempFolder files, league;
  op.prepare(league.Path(), files.Path());
  const Disk start(league.Path());
  const auto stepBefore = StepFiles(league.Path());
  const std::string beforeData = ReadFile(league.PathOf(kDataFileName));
  std::vector<std::string> command = op.command;
  for (auto& a : command)
    if (a.starts_with("FILES")) a = files.Path() + a.substr(5);
  const std::vector<Event> events = ReadTrace(Traced(league.Path(), command));
  ASSERT_GT(events.size(), 3u) << op.name;
  const auto before = RecordsByKey(beforeData), after = RecordsByKey(ReadFile(league.PathOf(kDataFileName)));
  const auto stepAfter = StepFiles(league.Path());
  // Whole records the program wrote are states a golfer may be left in too
  // (the deletion's mark, for one).
  std::set<std::string> written;
  for (const Event& e : events)
    if (e.kind == 'W' && e.bytes.size() == kRecord) written.insert(e.bytes);
  Disk disk = start;
  int states = 0;
  for (std::size_t k = 0; k <= events.size(); ++k) {
    if (k > 0) disk.Apply(events[k - 1]);
    for (const auto& state : disk.States()) {
      ++states;
      const std::string where = std::string(op.name) + ", power lost after call " + std::to_string(k) + " of " +
                                std::to_string(events.size());
      TempFolder after_loss;
      for (const auto& [name, bytes] : state) WriteFile(after_loss.PathOf(name), bytes);
      // The next program's recovery; one that must stop names the files.
      RecoveryResult recovery;
      try {
        recovery = RecoverLeague(after_loss.Path());
      } catch (const FileError&) {
        continue;
      }
      if (recovery.mustEnd) continue;
      ASSERT_TRUE(FileExists(after_loss.PathOf(kDataFileName))) << where << ": no data file";
      const std::string data = ReadFile(after_loss.PathOf(kDataFileName));
      std::map<std::string, int> seen;
      std::set<std::string> named;  // keys of records named damaged
      for (std::size_t at = 0; at + kRecord <= data.size(); at += kRecord) {
        const std::string record = data.substr(at, kRecord);
        const GolferRecord g = GolferRecord::Decode(reinterpret_cast<const std::uint8_t*>(record.data()));
        const std::string key = TrimRight(g.keyName);
        if (!RecordDamage(g).empty()) {  // named at start, built on by nobody
          named.insert(key);
          continue;
        }
        ++seen[key];
        const bool known = (before.count(key) && before.at(key) == record) ||
                           (after.count(key) && after.at(key) == record) || written.count(record);
        EXPECT_TRUE(known) << where << ": record " << at / kRecord + 1 << " (" << key
                           << ") is neither as before nor as after, and is not named damaged";
      }
      for (const auto& [key, count] : seen) EXPECT_EQ(count, 1) << where << ": " << key << " stands twice";
      HistoryAgrees(after_loss.Path(), where);
      if (op.oneStep) {
        const auto now = StepFiles(after_loss.Path());
        EXPECT_TRUE(now == stepBefore || now == stepAfter) << where << ": the step is part made";
      }
      for (const auto& [key, record] : before) {
        const bool stays = after.count(key) != 0;
        EXPECT_TRUE(!stays || seen.count(key) == 1 || named.count(key)) << where << ": " << key << " is lost";
      }
    }
  }
  EXPECT_GT(states, static_cast<int>(events.size())) << op.name;
}

TEST(PowerLoss, AGolferAdded) {
  Replay({"golfer add",
          [](const std::string& l, const std::string&) { StandardLeague(l); },
          {"fairlog_scorbox_driver", "LEAGUE", "add"}});
}

TEST(PowerLoss, AScoreAdded) {
  Replay({"score add",
          [](const std::string& l, const std::string&) { StandardLeague(l); },
          {"fairlog_scorbox_driver", "LEAGUE", "score"}});
}

TEST(PowerLoss, AGolferDeleted) {
  Replay({"deletion",
          [](const std::string& l, const std::string&) { StandardLeague(l); },
          {"fairlog_scorbox_driver", "LEAGUE", "delete"}});
}

TEST(PowerLoss, AnImport) {
  Replay({"import",
          [](const std::string& l, const std::string& f) {
            StandardLeague(l);
            WriteFile(f + "/new.csv",
                      "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,handicap\r\n"
                      "NEW1,,New,,,,,W,10\r\nNEW2,,Newer,,,,,W,12\r\n");
          },
          {"fairlog", "--league", "LEAGUE", "import", "golfers", "FILES/new.csv"}});
}

// A league under the current rule: golfers with twenty scores each and their
// histories started; a score, a correction and an import of scores then
// revise them.
void CurrentRuleLeague(const std::string& folder, const DateTime& written) {
  StandardLeague(folder);
  WriteFile(folder + "/League.toml", "[handicap]\nrule = \"current\"\n");
  const HandicapRule rule = ReadHandicapRule(folder);
  std::vector<GolferRecord> golfers = ReadLeagueRecords(folder);
  LeagueHistory history = rule.ReadHistory(folder);
  for (GolferRecord& g : golfers) rule.ComputeIndex(g, history, ScoreChange::Start, written);
  WriteLeagueRecords(folder, golfers, history.Changes());
}

TEST(PowerLoss, AScoreAddedUnderTheCurrentRule) {
  Operation op{"score add, current rule",
               [](const std::string& l, const std::string&) {
                 CurrentRuleLeague(l, DateTime{1993, 7, 1, 9, 0, 0, 0});
               },
               {"fairlog_scorbox_driver", "LEAGUE", "score"}};
  op.oneStep = true;
  Replay(op);
}

TEST(PowerLoss, ACorrectionUnderTheCurrentRule) {
  Operation op{"correction, current rule",
               [](const std::string& l, const std::string&) {
                 CurrentRuleLeague(l, DateTime{1993, 7, 1, 9, 0, 0, 0});
               },
               {"fairlog_scorbox_driver", "LEAGUE", "revise"}};
  op.oneStep = true;
  Replay(op);
}

TEST(PowerLoss, AGolferDeletedUnderTheCurrentRule) {
  Replay({"deletion, current rule",
          [](const std::string& l, const std::string&) {
            CurrentRuleLeague(l, DateTime{1993, 7, 1, 9, 0, 0, 0});
          },
          {"fairlog_scorbox_driver", "LEAGUE", "delete"}});
}

TEST(PowerLoss, AnImportOfScoresUnderTheCurrentRule) {
  Operation op{"import scores, current rule",
               [](const std::string& l, const std::string& f) {
                 CurrentRuleLeague(l, DateTime{2026, 12, 1, 9, 0, 0, 0});
                 WriteFile(f + "/scores.csv",
                           "key,date,score\r\nGOLFER002,2026-12-10,70\r\nGOLFER003,2026-11-20,99\r\n"
                           "GOLFER002,2026-12-11,95\r\n");
               },
               {"fairlog", "--league", "LEAGUE", "import", "scores", "FILES/scores.csv"}};
  op.oneStep = true;
  Replay(op);
}

TEST(PowerLoss, TheSwitchToTheCurrentRule) {
  Operation op{"config set handicap.rule current",
               [](const std::string& l, const std::string&) { StandardLeague(l); },
               {"fairlog", "--league", "LEAGUE", "config", "set", "handicap.rule", "current", "--yes"}};
  op.oneStep = true;
  Replay(op);
}

TEST(PowerLoss, ARestore) {
  Replay({"restore",
          [](const std::string& l, const std::string&) {
            StandardLeague(l);
            MakeBackup(l, DateTime{2026, 1, 1, 10, 0, 0, 0});
            WriteLeague(l + "/LeagData.Ran", NumberedLeague(4));
            WriteFile(l + "/HoCseDat.Seq", "\"Changed\"\r\n");
          },
          {"fairlog", "--league", "LEAGUE", "restore", "2026-01-01_100000"}});
}

}  // namespace
}  // namespace fairlog::test
