#pragma once
// The main program on the in-memory console over a temporary league folder,
// for the golfer entry screens.
#include <string>
#include <vector>

#include "records/course_stats.h"
#include "screen/screen.h"
#include "support/main_fixture.h"

namespace fairlog::test {

// Blue 74.1/130 par 73, white 72.0/113 par 72, red 70.2/110 par 70.
inline CourseStats QuarryOak() {
  return CourseStats{{"Quarry Oak", "74.1", "72.0", "70.2", "130", "113", "110", "73", "72", "70"}};
}

class EntryScreenTest : public MainProgramTest {
 protected:
  EntryScreenTest() { DrawMainFrame(con); }

  void OpenLeague(const std::vector<GolferRecord>& golfers = {}) {
    WriteLeague(program.PathOf(kDataFileName), golfers);
    program.state.file.Open(program.PathOf(kDataFileName));
    program.OpenLeague();
  }
  void WriteHomeCourse() { WriteCourseFile(program.PathOf(kHomeCourseFile), QuarryOak()); }

  // The personal data of a new golfer, ending on the Phone field with Enter.
  void TypePersonalData() {
    for (const char* field : {"07/04/93", "Smith", "John", "1 Main St", "Springfield,IL", "555-1234"}) Line(field);
  }
  void Line(const std::string& text) { term.Type(text).Press(keys::Enter); }
  // Key and personal data, then the answer to the existing-handicap question.
  void TypeNewGolfer(const std::string& key, const std::string& existingAnswer) {
    Line(key);
    TypePersonalData();
    Line(existingAnswer);
  }

  void Add() { GolferEntryScreen(program, EntryMode::Add); }
  void Edit() { GolferEntryScreen(program, EntryMode::Edit); }
  std::string FileBytes() { return ReadFile(program.PathOf(kDataFileName)); }
  GolferRecord Stored(int n) { return program.state.file.Read(n); }

  MainProgram& program = p;
};

}  // namespace fairlog::test
