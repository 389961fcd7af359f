// The round file reader takes any bytes: a file cut short by a full disk,
// edited by hand, or from another version. Whatever it takes is a round the
// programs can use, with no value out of its range, and written back and read
// again it is the same round.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "round_data/round.h"
#include "round_data/round_results.h"
#include "system/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  fairlog::Round round;
  try {
    round = fairlog::ParseRound(text, "Rounds/fuzz.json");
  } catch (const fairlog::FileError&) {
    return 0;  // refused, with its reason: nothing of it is used
  }
  // What the programs do with a round they have read.
  const std::vector<int> order = round.InGroupOrder();
  if (order.size() != round.players.size()) std::abort();
  for (const fairlog::ResultLine& line : fairlog::RoundResults(round, fairlog::kDefaultPoints))
    if (line.player < 0 || static_cast<std::size_t>(line.player) >= round.players.size()) std::abort();
  fairlog::Standings({round}, fairlog::kDefaultPoints);
  if (fairlog::RoundName(round).empty() || fairlog::RoundDateText(round).empty()) std::abort();
  const std::string json = fairlog::RoundJson(round);
  if (fairlog::RoundJson(fairlog::ParseRound(json, "Rounds/fuzz.json")) != json) std::abort();
  return 0;
}
