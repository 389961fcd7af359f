/*
 * Lets a test call the command line as a function and look at its exit status, its two output
 * streams and the files it leaves. ToolLeague sets up a temporary folder with two courses, and its
 * Run puts that folder in front of the arguments and hands them to RunTool, which collects the
 * result. Files and clock last as long as the ToolLeague, so runs on one object build on each
 * other.
 */
#pragma once
// Runs fairlog in this process on a league in a temporary folder, with a
// fixed clock.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "records/golfer_record.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/test_doubles.h"
#include "support/tmux_harness.h"

namespace fairlog::test {

struct ToolRun {
  int status = -1;
  std::string out, err;
};

inline ToolRun RunTool(std::vector<std::string> args, Clock& clock) {
  args.insert(args.begin(), "fairlog");
  std::vector<const char*> argv;
  // The pointers lead into args, which must not change from here until the call returns.
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  ToolRun run;
  run.status = cli::RunFairlog(static_cast<int>(argv.size()), argv.data(), clock, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

inline const char* const kQuarryOak =
    "\"Quarry Oak\",\"73.5\",\"72.0\",\"71.2\",\"124\",\"113\",\"113\",\"72\",\"72\",\"70\"\r\n";
inline const char* const kPineHills =
    "\"Pine Hills\",\"70.5\",\"69.5\",\"68.2\",\"120\",\"130\",\"110\",\"72\",\"71\",\"70\"\r\n";

// A league folder with both course files and the fairlog run on it.
class ToolLeague {
 public:
  ToolLeague() {
    WriteFile(folder.PathOf("HoCseDat.Seq"), kQuarryOak);
    WriteFile(folder.PathOf("AwCseDat.Seq"), kPineHills);
  }
  ToolRun Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--league", folder.Path()});
    return RunTool(args, clock);
  }
  std::string Path(const std::string& name) const { return folder.PathOf(name); }
  void Write(const std::string& name, const std::string& bytes) const { WriteFile(folder.PathOf(name), bytes); }
  std::string Read(const std::string& name) const { return ReadFile(folder.PathOf(name)); }
  void Golfers(const std::vector<GolferRecord>& golfers) const { WriteLeague(folder.PathOf("LeagData.Ran"), golfers); }

  TempFolder folder;
  // Tests move clock.now to give later runs another time.
  FakeClock clock{{2026, 12, 24, 10, 42, 7, 0}};
};

}  // namespace fairlog::test
