/*
 * Flattens a screen buffer to one string per row, then either rewrites the named text file from
 * those rows or reads the file back and compares the two row by row. Both paths start from the
 * same rows, so what an updating run writes is what a later run expects. Failures are non-fatal
 * and carry the file and line passed in, so the test goes on to its next check.
 */
#include "support/golden_screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "support/screen_text.h"

namespace fairlog::test {
namespace {

bool Updating() {
  // Just the exact value 1 switches to writing; unset, empty or "true" all compare.
  const char* flag = std::getenv("FAIRLOG_UPDATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

std::vector<std::string> Rows(const ScreenBuffer& screen) {
  std::vector<std::string> rows;
  // Screen rows count from 1, so row r lands at index r - 1.
  for (int r = 1; r <= ScreenBuffer::kRows; ++r) rows.push_back(Row(screen, r));
  return rows;
}

}  // namespace

void ExpectScreenIn(const std::string& goldenFolder, const ScreenBuffer& screen, const std::string& name,
                    const char* file, int lineNo) {
  const std::filesystem::path path = std::filesystem::path(goldenFolder) / (name + ".txt");
  const std::vector<std::string> actual = Rows(screen);

  if (Updating()) {
    // A name with a slash in it puts the file in a subfolder, which is made here too.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& row : actual) out << row << '\n';
    if (!out) ADD_FAILURE_AT(file, lineNo) << "could not write " << path.string();
    std::cout << "[golden] wrote " << path.string() << '\n';
    return;
  }

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ADD_FAILURE_AT(file, lineNo) << "no golden screen " << path.string()
                                 << " (FAIRLOG_UPDATE_GOLDEN=1 writes it)\nThe screen:\n"
                                 << Dump(screen);
    return;
  }
  std::vector<std::string> golden;
  for (std::string line; std::getline(in, line);) golden.push_back(line);
  // The sizes must agree before the loop below, which reads golden at actual's indexes.
  if (golden.size() != actual.size()) {
    ADD_FAILURE_AT(file, lineNo) << path.string() << " has " << golden.size() << " lines, not " << actual.size();
    return;
  }

  // Every differing row is named, then the whole screen, so one run shows all
  // of what changed and where it sits.
  std::ostringstream diff;
  for (std::size_t i = 0; i < actual.size(); ++i)
    if (actual[i] != golden[i])
      diff << "row " << i + 1 << "\n  golden: |" << golden[i] << "|\n  screen: |" << actual[i] << "|\n";
  if (!diff.str().empty())
    ADD_FAILURE_AT(file, lineNo) << "screen differs from golden " << name << " (" << path.string() << ")\n"
                                 << diff.str() << "The screen:\n"
                                 << Dump(screen);
}

}  // namespace fairlog::test
