#pragma once
// Every report of Scorprn1 and Scorsrt1, made by the programs themselves on
// the in-memory console and caught by the memory printer as the lines the
// report code produced.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "order/order_program.h"
#include "print/print_program.h"
#include "printer/printed_report.h"
#include "records/course_stats.h"
#include "records/golfer_record.h"
#include "support/league_files.h"
#include "support/memory_terminal.h"
#include "support/temp_folder.h"
#include "support/test_doubles.h"
#include "support/tmux_harness.h"
#include "terminal/console.h"

namespace fairlog::test {

inline CourseStats WillowRun() {
  CourseStats c;
  c.fields = {"Willow Run", "72.1", "70.3", "68.2", "130", "125", "118", "72", "72", "72"};
  return c;
}

// Names with letters beyond ASCII: u with diaeresis and e with acute in
// "M\x81ller" and "Ren\x82e", a shade block in "Gr\xB0y"; and a name with
// the bytes of a form feed and a line feed, which are glyphs like any other.
inline std::vector<GolferRecord> SmallLeague() {
  return {MakeGolfer("ADAMS", "Adams", "Al", 'B', 5.3f, {{7043, 80, 72.1f, 130.0f}, {6283, 77, 70.25f, 125.0f}}),
          MakeGolfer("MULLER", "M\x81ller",
                     "Ren\x82"
                     "e",
                     'W', 12.4f, {{7043, 91, 70.3f, 125.0f}}),
          MakeGolfer("GRAY", "Gr\xB0y", "Gus", 'R', -1.5f), MakeGolfer("BAKER", "Baker", "Bo", ' ', 20.0f),
          MakeGolfer("CONTROL", "Ctl", "X\x0C\x0AY", 'W', 7.0f)};
}

class ReportMaker {
 public:
  explicit ReportMaker(const std::vector<GolferRecord>& league = SmallLeague()) {
    WriteLeague(dir_.PathOf("LeagData.Ran"), league);
    WriteCourseFile(dir_.PathOf("HoCseDat.Seq"), WillowRun());
    WriteCourseFile(dir_.PathOf("AwCseDat.Seq"), WillowRun());
    WriteFile(dir_.PathOf("Configur.Dat"), "\"FRIDAY AFTERNOON MEN'S HANDICAP\",4,8,60,1\r\n");
    count_ = static_cast<int>(league.size());
  }

  // Runs Scorprn1 with the keys that script() queues; the report it sent.
  PrintedReport Print(const std::function<void(MemoryTerminal&)>& script) {
    MemoryTerminal term;
    Console con(term);
    FakeClock clock;
    MemoryPrinter printer;
    RecordingStarter starter;
    PrintProgram program(con, clock, printer, starter, dir_.Path());
    script(term);
    program.Run();
    EXPECT_TRUE(term.ScriptDone());
    EXPECT_EQ(printer.documents.size(), 1u);
    return printer.documents.empty() ? PrintedReport{} : printer.documents.back();
  }
  PrintedReport Order(const std::function<void(MemoryTerminal&)>& script) {
    MemoryTerminal term;
    Console con(term);
    FakeClock clock;
    MemoryPrinter printer;
    RecordingStarter starter;
    OrderProgram program(con, clock, printer, starter, dir_.Path());
    term.Elapse();  // the start-up pause
    script(term);
    program.Run();
    EXPECT_TRUE(term.ScriptDone());
    EXPECT_EQ(printer.documents.size(), 1u);
    return printer.documents.empty() ? PrintedReport{} : printer.documents.back();
  }

  static void Line(MemoryTerminal& t, const std::string& text) { t.Type(text).Press(keys::Enter); }

  PrintedReport Record(const std::string& choice) {
    return Print([&](MemoryTerminal& t) {
      t.Type("2");
      Line(t, "MULLER");
      t.Type("P");
      Line(t, choice);
      t.Elapse().Press(keys::Esc).Press(keys::Esc);
    });
  }
  PrintedReport Roster() {
    return Print([&](MemoryTerminal& t) {
      t.Type("1").Type("1");
      Line(t, "men's league");
      Line(t, "10/21/91");
      t.Press(keys::Enter).Press(keys::Enter);
      for (int i = 0; i < count_; ++i) t.Elapse();
      t.Press(keys::Esc).Press(keys::Esc);
    });
  }
  PrintedReport OneCard() {
    return Print([&](MemoryTerminal& t) {
      t.Type("2");
      Line(t, "MULLER");
      t.Type("H").Press(keys::Enter).Press(keys::Enter).Elapse().Press(keys::Esc);
    });
  }
  PrintedReport AllCards() {
    return Print([&](MemoryTerminal& t) {
      t.Type("1").Type("2").Press(keys::Enter).Press(keys::Enter);
      for (int i = 0; i < count_; ++i) t.Elapse();
      t.Press(keys::Esc).Press(keys::Esc);
    });
  }
  // key 3, 4 or 5 of the print menu, with foursomes of names beyond ASCII.
  PrintedReport Schedule(const std::string& key, int foursomes = 3) {
    return Print([&](MemoryTerminal& t) {
      t.Type("1").Type(key).Press(keys::Enter);
      Line(t, "10/21/91");
      Line(t, "Willow Run");
      t.Press(keys::Enter);
      Line(t, "0800");
      for (int n = 1; n <= foursomes; ++n) {
        if (key == "3") Line(t, "");
        for (const char* player : {"D M\x81ller", "G Ren\x82", "L Gr\xB0y", "C Archer"}) Line(t, player);
      }
      if (key == "3") Line(t, "");
      Line(t, "ZZ");
      t.Press(keys::Esc).Press(keys::Esc);
    });
  }
  // key 1 or 2 of Scorsrt1.
  PrintedReport List(const std::string& key) {
    return Order([&](MemoryTerminal& t) {
      t.Type(key);
      Line(t, "gulf club");
      Line(t, "7/4/93");
      t.Type("x").Press(keys::Enter).Press(keys::Esc);
    });
  }

 private:
  TempFolder dir_;
  int count_ = 0;
};

// A league of n golfers, GOLFER001 on, with indexes spread out.
inline std::vector<GolferRecord> LargeLeague(int n) {
  std::vector<GolferRecord> golfers = NumberedLeague(n);
  for (std::size_t i = 0; i < golfers.size(); ++i) golfers[i].handicapIndex = static_cast<float>(i % 37) - 3.0f;
  return golfers;
}

}  // namespace fairlog::test
