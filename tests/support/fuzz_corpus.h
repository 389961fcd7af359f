#pragma once
// Runs a fuzz target's entry point over its seed corpus, so that every build
// checks the seeds without libFuzzer.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "support/tmux_harness.h"

namespace fairlog::test {

using FuzzEntry = int (*)(const std::uint8_t* data, std::size_t size);

// folder: below the source tree, such as "tests/course/fuzz/corpus/course".
inline void RunFuzzCorpus(const std::string& folder, FuzzEntry entry) {
  const std::filesystem::path corpus = std::filesystem::path(FAIRLOG_SOURCE_DIR) / folder;
  int seeds = 0;
  for (const auto& file : std::filesystem::directory_iterator(corpus)) {
    const std::string bytes = ReadFile(file.path().string());
    SCOPED_TRACE(file.path().filename().string());
    EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    ++seeds;
  }
  EXPECT_GT(seeds, 0) << "no seeds in " << corpus;
}

}  // namespace fairlog::test
