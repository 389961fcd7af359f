// fairlog import reads CSV from anywhere: a spreadsheet, a hand-edited file,
// a wrong file. Whatever the bytes, the dry run never fails; golfers only
// add to the league and scores never change its size; and every record it
// would write reads back as it is, so that nothing is cut or lost on disk.
// The first byte says which import it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "cli/import.h"

namespace {

std::vector<fairlog::GolferRecord> League() {
  std::vector<fairlog::GolferRecord> golfers(2);
  golfers[0].keyName = fairlog::FitField("ADAMS", fairlog::GolferRecord::kKeyNameWidth);
  golfers[0].SetScoreCount(0);
  golfers[1].keyName = fairlog::FitField("BAKER", fairlog::GolferRecord::kKeyNameWidth);
  golfers[1].SetScoreCount(0);
  return golfers;
}

fairlog::CourseStats Home() {
  fairlog::CourseStats home;
  const char* fields[] = {"Quarry Oak", "73.5", "72.5", "71.2", "124", "116", "113", "72", "71", "70"};
  for (std::size_t i = 0; i < home.fields.size() && i < 10; ++i) home.fields[i] = fields[i];
  return home;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  using fairlog::cli::ImportKind;
  const ImportKind kind = data[0] % 2 == 0 ? ImportKind::Golfers : ImportKind::Scores;
  const std::string_view csv(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto before = League();
  const fairlog::cli::ImportResult result = PlanImport(kind, csv, "fuzz.csv", before, Home(), (data[0] & 2) == 0);
  if (result.problems.empty()) {
    if (result.league.size() < before.size()) std::abort();
    if (kind == ImportKind::Scores && result.league.size() != before.size()) std::abort();
    for (const fairlog::GolferRecord& g : result.league)
      if (fairlog::GolferRecord::Decode(g.Encode().data()) != g) std::abort();
  }
  return 0;
}
