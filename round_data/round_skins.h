#pragma once
// Skins, the side game of a round by holes: on each hole the one player with
// the outright lowest score wins a skin; a hole tied (or that nobody scored)
// wins nothing, or with carry-over passes its skin on to the next hole. Gross
// skins take the scores as typed, net skins each score less the strokes the
// hole gets from the player's playing handicap. A hole picked up or left
// blank takes no part in its hole. League.toml's [skins] says which are
// played and what a skin is worth.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "handicap/league_settings.h"
#include "round_data/round.h"

namespace fairlog {

inline constexpr std::string_view kSkinsTable = "skins";

struct SkinsSettings {
  bool gross = false, net = false;  // none without [skins]
  bool carry = false;               // a tied hole's skin goes on to the next
  std::optional<double> value;      // what a skin is worth, when the league plays for money
  bool Any() const { return gross || net; }
  bool operator==(const SkinsSettings&) const = default;
};
// [skins]: kind = "gross" (the default), "net" or "both"; carry = true or
// false (the default); value = a number from 0 up. A key that cannot be used
// is a SettingsError naming the file, the line and the key.
SkinsSettings ReadSkinsSettings(const SettingsTable& table);
SkinsSettings ReadSkinsSettings(const std::string& folder);

enum class SkinsKind { Gross, Net };

struct HoleSkin {
  int hole = 0;     // its number on the course
  int winner = -1;  // position in round.players; -1 when nobody won it
  int skins = 0;    // what the winner took: 1 and any carried to it
  int best = 0;     // the lowest score (net for net skins); 0 when nobody scored
};
struct SkinsResult {
  std::vector<HoleSkin> holes;
  std::vector<int> won;  // skins of each player, by position in round.players
  int unwon = 0;         // carried past the last hole
};
SkinsResult Skins(const Round& round, SkinsKind kind, bool carry);
// The skins of each golfer (by key) over the rounds of a season.
std::map<std::string, int> SeasonSkins(const std::vector<Round>& rounds, SkinsKind kind, bool carry);
// What a player's skins are worth, when the league gives skins a value.
std::optional<double> SkinsMoney(const SkinsSettings& settings, int skins);
// "2.50" as the exports and screens show money.
std::string MoneyText(double money);

}  // namespace fairlog
