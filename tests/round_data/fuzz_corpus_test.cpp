// Runs the round file reader's fuzz entry point over its seed corpus, so that
// every build checks the seeds without libFuzzer; and what the reader says of
// the seeds it refuses.
#include "support/fuzz_corpus.h"
#include "round_data/round.h"
#include "support/tmux_harness.h"
#include "system/files.h"

// The fuzz target, linked into this test from fuzz/round_file_fuzz.cpp.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fairlog::test {
namespace {

const char* const kCorpus = "tests/round_data/fuzz/corpus/round";

TEST(RoundFileCorpus, EverySeedIsReadOrRefusedAndReadsBackTheSame) { RunFuzzCorpus(kCorpus, LLVMFuzzerTestOneInput); }

// Each damaged seed is refused with what is wrong in words, never a value
// taken as another; the whole ones are read.
TEST(RoundFileCorpus, TheSeedsRefusedSayWhy) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"whole", ""},
      {"earlier_version_posting", ""},
      {"seed_largest", ""},
      {"by_holes", ""},
      {"nine_rating_huge", "the front nine of the tees W: \"rating\" must be a number"},
      {"adjusted_huge", "player 1: \"adjusted\" must be a whole number from -32768 to 32767"},
      {"cut_short", "it ends part way, at line"},
      {"seed_below_64_bits", "the draw: \"seed\" must be a whole number from 0 to 18446744073709551615"},
      {"seed_above_64_bits", "the draw: \"seed\" must be a whole number from 0 to 18446744073709551615"},
      {"seed_fraction", "the draw: \"seed\" must be a whole number"},
      {"date_no_day", "the round: \"date\" must be a day as MMDDY"},
      {"date_huge", "the round: \"date\" must be a whole number from 1010 to 12319"},
      {"gross_huge", "player 1: \"gross\" must be a whole number from -32768 to 32767"},
      {"index_beyond_single", "player 1: \"index\" must be a number"},
      {"handicap_beyond_int", "player 1: \"playing_handicap\" must be a whole number from -999 to 999"},
      {"group_unknown_player", "the group's player NOBODY is not among the players"},
      {"player_in_two_groups", "the player ADAMS stands in two groups"},
      {"flight_unknown", "\"flight\" must be one character of \"ABCDEFGH\""},
      {"key_twice", "the player ADAMS stands twice among the players"},
      {"key_empty", "player 4: \"key\" must be a key of 1 to 15 characters"},
      {"number_zero", "the round: \"number\" must be a whole number from 1 to 9999"},
      {"time_not_a_time", "\"first_time\" must be a time hhmm"},
      {"empty", "it is empty"},
      {"array", "the round is not an object"},
      {"no_players", "the round has no \"players\""},
      {"nul_bytes", "it is not JSON at line 1"},
      {"number_overflow", "it holds a number too large for any of its fields"},
  };
  for (const auto& [seed, said] : cases) {
    const std::string text = ReadFile(std::string(FAIRLOG_SOURCE_DIR) + "/" + kCorpus + "/" + seed);
    try {
      ParseRound(text, "Rounds/2026-12-24.json");
      EXPECT_STREQ(said, "") << seed << " was read";
    } catch (const FileError& e) {
      const std::string message = e.what();
      EXPECT_TRUE(*said != '\0' && message.find(said) != std::string::npos) << seed << ": " << message;
      EXPECT_TRUE(message.starts_with("Rounds/2026-12-24.json: not a round file: ")) << message;
      EXPECT_EQ(message.find("json.exception"), std::string::npos) << "no parser's own words: " << message;
    }
  }
}

}  // namespace
}  // namespace fairlog::test
