// Runs the course reader's fuzz entry point over its seed corpus, so that
// every build checks the seeds without libFuzzer.
#include "support/fuzz_corpus.h"

// The fuzz target, linked into this test from fuzz/course_reader_fuzz.cpp.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fairlog::test {
namespace {

TEST(CourseReaderCorpus, EverySeedReadsAndWritesBack) {
  RunFuzzCorpus("tests/course/fuzz/corpus/course", LLVMFuzzerTestOneInput);
}

}  // namespace
}  // namespace fairlog::test
