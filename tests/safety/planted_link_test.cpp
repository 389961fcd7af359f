// A symbolic link planted in the league folder under the name of any of the
// league's files or folders, pointing out of it: what the suite does with
// that entry is refused with a message naming the link, the link's target
// and everything else outside the folder stay as they were, and fairlog
// check names the link. One case for each entry of the table of the
// league's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "cli/cli_fixture.h"
#include "handicap/handicap_log.h"
#include "printer/printer.h"
#include "records/course_stats.h"
#include "records/golfer_file.h"
#include "records/league_files.h"
#include "records/schedule_config.h"
#include "round_data/round.h"
#include "support/folder_contents.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "system/files.h"

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;

// What the operator is told, or "" when the step went through.
using Step = std::function<std::string(ToolLeague&)>;

std::string Told(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

std::string ImportOneGolfer(ToolLeague& l) {
  l.Write("new.csv",
          "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,handicap\r\n"
          "NEW,,New,Al,,,,W,10\r\n");
  return l.Run({"import", "golfers", l.Path("new.csv")}).err;
}

std::string Backup(ToolLeague& l) { return l.Run({"backup"}).err; }

std::string WriteHomeCourse(ToolLeague& l, const char* file) {
  CourseStats stats;
  stats.fields = {"Elm", "72", "71", "70", "113", "113", "113", "72", "72", "72"};
  return Told([&] { WriteCourseFile(l.Path(file), stats); });
}

// A report that cannot be printed, with nowhere else to save it than the
// league's Unprinted/.
std::string SaveUnprinted(ToolLeague& l) {
  const char* saved = std::getenv("XDG_STATE_HOME");
  const std::string before = saved ? saved : "";
  l.Write("state", "a file where the state folder would be");
  ::setenv("XDG_STATE_HOME", l.Path("state").c_str(), 1);
  // A printer file below a file, where no folder can be made for it.
  l.Write("plain", "a file, not a folder");
  PrinterSettings s;
  s.destination = l.Path("plain/out.txt");
  s.unprintedFolder = l.Path(kUnprintedFolder);
  SystemPrinter printer(s);
  printer.Line("ROSTER");
  std::string told;
  try {
    printer.EndReport("roster");
  } catch (const ReportNotPrinted& e) {
    told = e.details.saveProblem;
  }
  if (saved)
    ::setenv("XDG_STATE_HOME", before.c_str(), 1);
  else
    ::unsetenv("XDG_STATE_HOME");
  return told;
}

const std::map<std::string, Step>& Steps() {
  static const std::map<std::string, Step> steps = {
      {kDataFileName, ImportOneGolfer},
      {kJournalFile,
       [](ToolLeague& l) {
         return Told([&] {
           GolferFile file;
           file.Open(l.Path(kDataFileName));
           file.Write(1, MakeGolfer("ABLE", "Changed"));
         });
       }},
      {kLockFileName, ImportOneGolfer},
      {kHandicapLogFile,
       [](ToolLeague& l) {
         // A step that writes the history with a record.
         return Told([&] {
           GolferFile file;
           file.Open(l.Path(kDataFileName));
           file.Write(1, MakeGolfer("ABLE", "Changed"), {FileChange::WriteAt(kHandicapLogFile, 0, "L\tline\n")});
         });
       }},
      {kSettingsFile,
       [](ToolLeague& l) {
         return l.Run({"config", "set", "handicap.allowance", "95"}).err;
       }},
      {kHomeCourseFile, [](ToolLeague& l) { return WriteHomeCourse(l, kHomeCourseFile); }},
      {kAwayCourseFile, [](ToolLeague& l) { return WriteHomeCourse(l, kAwayCourseFile); }},
      {kHomeHolesFile,
       [](ToolLeague& l) {
         return l.Run({"course", "export", "home"}).err;
       }},
      {kAwayHolesFile,
       [](ToolLeague& l) {
         return l.Run({"course", "export", "away"}).err;
       }},
      {kArchiveFile, Backup},
      {kConfigFileName, [](ToolLeague& l) { return ReadScheduleConfig(l.Path(kConfigFileName)).problem; }},
      {kRoundsFolder,
       [](ToolLeague& l) {
         Round round;
         round.date = 12246;
         round.year = 2026;
         return Told([&] { WriteRound(l.folder.Path(), round); });
       }},
      {kBackupFolder, Backup},
      {kUnprintedFolder, SaveUnprinted},
      // The start-up recovery of the next writer meets these.
      {kPurgeCopyFile, ImportOneGolfer},
      {kPurgeBackupFile, ImportOneGolfer},
      {kRestoreMarker, ImportOneGolfer},
  };
  return steps;
}

TEST(PlantedLinks, EachEntryOfTheLeagueIsRefusedThroughALinkAndNothingOutsideIsWritten) {
  for (const LeagueEntry& entry : kLeagueEntries) {
    const std::string name = entry.name;
    const auto step = Steps().find(name);
    if (step == Steps().end()) {
      ADD_FAILURE() << name << " has no case";
      continue;
    }
    ToolLeague league;
    league.Golfers({MakeGolfer("ABLE", "Able", "Al", 'W', 10.0f), MakeGolfer("BAKER", "Baker", "Bo", 'B', 5.0f)});
    league.Write(kSettingsFile, "[handicap]\n");
    league.Write(kArchiveFile, "\"GONE\",\"\",\"\",\"\",\" 0 \"\r\n");
    league.Write(kConfigFileName, "\"FRIDAY\",4,8,1,2\r\n");
    const std::string data = league.Read(kDataFileName);

    // The link's target: a whole league file of other golfers, text, or a
    // folder with a file in it, so that a step that followed it would work.
    TempFolder outside;
    const std::string target = outside.PathOf("target");
    if (entry.folder) {
      fs::create_directory(target);
      WriteFile(target + "/2026-12-17.json", "{}\n");
    } else if (name == kDataFileName) {
      WriteLeague(target, {MakeGolfer("OTHER")});
    } else {
      WriteFile(target, "the target's own bytes\n");
    }
    fs::remove_all(league.Path(name));
    fs::create_symlink(target, league.Path(name));
    const auto before = Contents(outside.Path());

    const std::string told = step->second(league);
    EXPECT_NE(told.find(name), std::string::npos) << name << ": " << told;
    EXPECT_NE(told.find("is a symbolic link, which Fairlog does not follow"), std::string::npos)
        << name << ": " << told;
    EXPECT_EQ(Contents(outside.Path()), before) << name;
    EXPECT_TRUE(fs::is_symlink(league.Path(name))) << name;
    if (name != kDataFileName) {
      EXPECT_EQ(league.Read(kDataFileName), data) << name;
    }

    const ToolRun check = league.Run({"check"});
    EXPECT_EQ(check.status, 1) << name;
    EXPECT_NE(check.out.find(name + " is a symbolic link, which Fairlog does not follow out of the league folder"),
              std::string::npos)
        << name << ": " << check.out << check.err;
    EXPECT_EQ(Contents(outside.Path()), before) << name;
  }
}

TEST(PlantedLinks, ALinkInsideAFolderOfTheLeagueIsNeverFollowed) {
  ToolLeague league;
  league.Golfers({MakeGolfer("ABLE", "Able", "Al", 'W', 10.0f)});
  TempFolder outside;
  WriteFile(outside.PathOf("target.json"), "{}\n");
  fs::create_directory(league.Path(kRoundsFolder));
  fs::create_symlink(outside.PathOf("target.json"), league.Path("Rounds/2026-12-24.json"));
  const auto before = Contents(outside.Path());
  // A backup copies the rounds: the link stops it, and no part of it stays.
  const ToolRun backup = league.Run({"backup"});
  EXPECT_EQ(backup.status, 1);
  EXPECT_NE(backup.err.find("Rounds/2026-12-24.json: is a symbolic link"), std::string::npos) << backup.err;
  EXPECT_TRUE(fs::is_empty(league.Path(kBackupFolder)));
  // Writing the round of that day goes to the link's name: refused too.
  Round round;
  round.date = 12246;
  round.year = 2026;
  const std::string told = Told([&] { WriteRound(league.folder.Path(), round); });
  EXPECT_NE(told.find("Rounds/2026-12-24.json: is a symbolic link"), std::string::npos) << told;
  EXPECT_EQ(Contents(outside.Path()), before);
}

}  // namespace
}  // namespace fairlog::test
