// Runs the CSV import's fuzz entry point over its seed corpus, so that every
// build checks the seeds without libFuzzer.
#include "support/fuzz_corpus.h"

// The fuzz target, linked into this test from fuzz/import_fuzz.cpp.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fairlog::test {
namespace {

TEST(ImportCorpus, EverySeedPlansALeagueThatWritesAsItReads) {
  RunFuzzCorpus("tests/cli/fuzz/corpus/import", LLVMFuzzerTestOneInput);
}

}  // namespace
}  // namespace fairlog::test
