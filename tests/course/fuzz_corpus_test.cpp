// Runs the course reader's fuzz entry point over its seed corpus, so that
// every build checks the seeds without libFuzzer.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "support/tmux_harness.h"

// The fuzz target, linked into this test from fuzz/course_reader_fuzz.cpp.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fairlog::test {
namespace {

TEST(CourseReaderCorpus, EverySeedReadsAndWritesBack) {
  const std::filesystem::path corpus = std::filesystem::path(FAIRLOG_SOURCE_DIR) / "tests/course/fuzz/corpus/course";
  int seeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string bytes = ReadFile(entry.path().string());
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    ++seeds;
  }
  EXPECT_GT(seeds, 0) << "no seeds in " << corpus;
}

}  // namespace
}  // namespace fairlog::test
