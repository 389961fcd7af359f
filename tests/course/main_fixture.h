#pragma once
// The main program on the in-memory console, over a league in a fresh folder.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "records/course_stats.h"
#include "support/main_fixture.h"

namespace fairlog::test {

class MainScreenTest : public MainProgramTest {
 protected:
  // Writes the golfers as LeagData.Ran, opens it and indexes them in key order.
  void OpenLeague(const std::vector<GolferRecord>& golfers) {
    WriteLeague(p.PathOf(kDataFileName), golfers);
    p.ClaimLeague();  // the writer's lock, as the program holds it
    p.state.file.Open(p.PathOf(kDataFileName));
    p.state.index.Clear();
    for (int n = 1; n <= static_cast<int>(golfers.size()); ++n)
      p.state.index.Append({static_cast<std::int16_t>(n), golfers[static_cast<std::size_t>(n - 1)].keyName});
    p.state.index.Sort();
  }
  // Makes the golfer at an index position current, as a browser's lookup does.
  void Current(int position) {
    p.state.index.Load(position, p.state.file, p.state.record);
    p.state.browsePosition = position;
  }
};

// A row as expected, as UTF-8 like Row(): texts (code page 437) at their
// columns, blanks between, trailing blanks cut.
inline std::string Cols(std::initializer_list<std::pair<int, std::string>> parts) {
  std::string row;
  for (const auto& [col, text] : parts) {
    const auto at = static_cast<std::size_t>(col - 1);
    if (row.size() < at + text.size()) row.resize(at + text.size(), ' ');
    row.replace(at, text.size(), text);
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return Cp437ToUtf8(row);
}

inline CourseStats Course(std::array<std::string, 10> fields) {
  CourseStats s;
  s.fields = std::move(fields);
  return s;
}

}  // namespace fairlog::test
