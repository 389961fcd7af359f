#pragma once
// Scorprn1 on the in-memory console, with a league folder of its own, a
// printer that keeps what it gets and a starter that starts nothing.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "print/print_program.h"
#include "printer/printer.h"
#include "records/course_stats.h"
#include "screen/screen.h"
#include "support/golden_screen.h"
#include "support/league_files.h"
#include "support/memory_terminal.h"
#include "support/screen_text.h"
#include "support/scripted_services.h"
#include "support/temp_folder.h"
#include "support/test_doubles.h"
#include "support/tmux_harness.h"
#include "system/clock.h"
#include "system/program_start.h"
#include "terminal/console.h"

namespace fairlog::test {

// name, ratings B W R, slopes B W R, pars B W R
inline CourseStats Course(const std::string& name, const std::string& ratings, const std::string& slopes) {
  CourseStats c;
  c.fields[0] = name;
  std::istringstream r(ratings), s(slopes);
  for (std::size_t i = 1; i <= 3; ++i) r >> c.fields[i];
  for (std::size_t i = 4; i <= 6; ++i) s >> c.fields[i];
  for (std::size_t i = 7; i <= 9; ++i) c.fields[i] = "72";
  return c;
}

// The golden printout with each line end made CR LF, as the printer gets it.
// FAIRLOG_WRITE_GOLDEN=1 writes what was printed instead, for review.
inline void ExpectPrinted(const std::string& printed, const std::string& name) {
  const std::string path = std::string(FAIRLOG_SOURCE_DIR) + "/tests/print/golden/" + name + ".txt";
  if (std::getenv("FAIRLOG_WRITE_GOLDEN") != nullptr) {
    std::string lf;
    for (std::size_t i = 0; i < printed.size(); ++i)
      if (!(printed[i] == '\r' && i + 1 < printed.size() && printed[i + 1] == '\n')) lf += printed[i];
    std::ofstream(path, std::ios::binary) << lf;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::string expected;
  for (std::string line; std::getline(in, line);) expected += line + "\r\n";
  EXPECT_EQ(printed, expected) << name;
}

// The printed lines without their CR LF.
inline std::vector<std::string> PrintedLines(const std::string& printed) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = printed.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(printed.substr(start, end - start));
  EXPECT_EQ(start, printed.size()) << "the last line has no CR LF";
  return lines;
}

// One run of the program with keys of its own, for tables of cases that
// each start the program afresh.
struct Session {
  Session(const std::string& folder, Clock& clock, Printer& printer) : program{con, clock, printer, starter, folder} {}
  MemoryTerminal term;
  Console con{term};
  RecordingStarter starter;
  PrintProgram program;
};

class PrintTest : public ::testing::Test, protected ScriptedServices {
 protected:
  void League(const std::vector<GolferRecord>& golfers) { WriteLeague(folder + "/LeagData.Ran", golfers); }
  void Courses(const CourseStats& home, const CourseStats& away) {
    WriteCourseFile(folder + "/HoCseDat.Seq", home);
    WriteCourseFile(folder + "/AwCseDat.Seq", away);
  }
  void StandardCourses() {
    Courses(Course("Willow Run", "72.1 70.3 68.2", "130 125 118"), Course("Pine Hills", "73 71.5 69", "135 120 112"));
  }
  void Config(const std::string& text) { WriteFile(folder + "/Configur.Dat", text); }

  // Queues a key wait that finds no key: the look for Esc between golfers,
  // or a pause that runs out.
  MemoryTerminal& Polls(int n) {
    for (int i = 0; i < n; ++i) term.Elapse();
    return term;
  }
  // A typed line ended by Enter.
  MemoryTerminal& Line(const std::string& text) { return term.Type(text).Press(keys::Enter); }

  // Runs the program to its end; the script must be used up by then.
  void Run() {
    program.Run();
    EXPECT_TRUE(term.ScriptDone()) << Dump(term.shown);
  }

  PrintProgram program{con, clock, printer, starter, folder};
};

}  // namespace fairlog::test
