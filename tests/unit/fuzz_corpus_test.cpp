// Runs the key parser's fuzz entry point over its seed corpus, so that every
// build checks the seeds without libFuzzer.
#include "support/fuzz_corpus.h"

// The fuzz target, linked into this test from fuzz/key_parser_fuzz.cpp.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fairlog::test {
namespace {

TEST(KeyParserCorpus, EverySeedGivesOnlyKeysOfTheKeyType) {
  RunFuzzCorpus("tests/unit/fuzz/corpus/keys", LLVMFuzzerTestOneInput);
}

}  // namespace
}  // namespace fairlog::test
