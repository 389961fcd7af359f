// Runs the fuzz entry points of the CSV import and of the spreadsheet reader
// over their seed corpora, so that every build checks the seeds without
// libFuzzer.
#include "support/fuzz_corpus.h"

// The fuzz target, linked into this test from fuzz/import_fuzz.cpp.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// The spreadsheet reader's, from fuzz/xlsx_reader_fuzz.cpp, named apart here.
extern "C" int XlsxReaderFuzzEntry(const std::uint8_t* data, std::size_t size);

namespace fairlog::test {
namespace {

TEST(ImportCorpus, EverySeedPlansALeagueThatWritesAsItReads) {
  RunFuzzCorpus("tests/cli/fuzz/corpus/import", LLVMFuzzerTestOneInput);
}

TEST(XlsxCorpus, EverySeedReadsAsOrderedRowsOfUtf8OrIsRefusedWithAReason) {
  RunFuzzCorpus("tests/cli/fuzz/corpus/xlsx", XlsxReaderFuzzEntry);
}

}  // namespace
}  // namespace fairlog::test
