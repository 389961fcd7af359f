#pragma once
// Nine-hole scores into the records as eighteen-hole scores. League.toml's
// [nines] says how: posting = "pairs" (the default) makes a golfer's two
// nines, in the order played, one score (scores and ratings added, slopes
// averaged), posted when the second is played, the first kept with its round
// until then; posting = "expected" posts each nine at once with the league's
// expected nine-hole score, expected = [a, b] for a x index + b, added to it
// (the rating doubled, the slope the nine's).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "handicap/hole_scoring.h"
#include "handicap/league_settings.h"
#include "round_data/round.h"

namespace fairlog {

inline constexpr std::string_view kNinesTable = "nines";

struct NinesSettings {
  enum class Posting { Pairs, Expected };
  Posting posting = Posting::Pairs;
  double a = 0.0, b = 0.0;  // the expected nine: a x index + b
  bool operator==(const NinesSettings&) const = default;
};
// [nines]: posting = "pairs" or "expected"; expected = [a, b], required with
// "expected". A key that cannot be used is a SettingsError naming the file,
// the line and the key.
NinesSettings ReadNinesSettings(const SettingsTable& table);
NinesSettings ReadNinesSettings(const std::string& folder);

// The league's expected nine-hole score for an index: a x index + b, a half
// going up.
int ExpectedNine(const NinesSettings& settings, float index);

// The nine the player's card played: its adjusted gross on the nine's rating
// and slope of his tees; nullopt on a round of 18 holes, before the card is
// complete, or when his tees have no values for the nine.
std::optional<NineScore> PlayedNine(const Round& round, const RoundPlayer& player);
// A nine played, not posted, not of a golfer gone: it waits for its pair.
bool WaitsForPair(const Round& round, const RoundPlayer& player);
// A round with players, each of them posted or with his nine waiting for
// its pair: nothing more of it to post, a new round is next.
bool RoundIsDone(const Round& round);
// The text the round shows for a nine waiting for its pair.
inline constexpr std::string_view kWaitingText = "Waiting for its pair: posted with his next nine";
// What the round shows of a player's nine, posted or waiting (only when
// nines post in pairs); empty when there is nothing of the kind to say.
std::string NineStateText(const Round& round, const RoundPlayer& player, const NinesSettings& settings);

// A nine of an earlier round waiting for its pair.
struct WaitingNine {
  std::string round;  // the round's name
  std::string key;
  NineScore nine;
};
// The nines waiting in the rounds played before the one named (by their
// names, oldest first). A round file that cannot be read is skipped: fairlog
// check names it.
std::vector<WaitingNine> WaitingNinesBefore(const std::string& folder, const std::string& roundName);
// Every nine of the league waiting for its pair, oldest first.
std::vector<WaitingNine> WaitingNines(const std::string& folder);

}  // namespace fairlog
