/*
 * Plays skins hole by hole over a round's scores, then sums them by golfer key for a season and
 * words their worth as money. Carried skins live within one call of Skins, so those left after the
 * last hole are reported as unwon and do not pass to the next round.
 */
#include "round_data/round_skins.h"

#include <cmath>
#include <cstdlib>

#include "round_data/round_holes.h"

namespace fairlog {

SkinsSettings ReadSkinsSettings(const SettingsTable& table) {
  static constexpr std::string_view kKeys[] = {"kind", "carry", "value"};
  table.OnlyKeys(kKeys);
  SkinsSettings s;
  // This return must come before the default kind: without the table no skins are played, while a
  // table that names no kind means gross.
  if (!table.Exists()) return s;
  const std::string kind = table.Text("kind").value_or("gross");
  if (kind == "gross" || kind == "both") s.gross = true;
  if (kind == "net" || kind == "both") s.net = true;
  if (!s.Any()) table.Fail("kind", "\"" + kind + "\" is no kind of skins; it is \"gross\", \"net\" or \"both\"");
  s.carry = table.Flag("carry").value_or(false);
  if (const auto value = table.Number("value")) {
    if (!std::isfinite(*value) || *value < 0 || *value > 1e6) table.Fail("value", "is what a skin is worth, from 0 up");
    s.value = *value;
  }
  return s;
}

SkinsSettings ReadSkinsSettings(const std::string& folder) {
  return ReadSkinsSettings(LeagueSettings::Read(folder).Table(kSkinsTable));
}

SkinsResult Skins(const Round& round, SkinsKind kind, bool carry) {
  SkinsResult result;
  result.won.assign(round.players.size(), 0);
  const int count = HolesInRound(round);
  const int first = SpanOf(round.course.played).first;
  // Each player's strokes a hole, for net skins; none for tees without holes.
  std::vector<std::vector<int>> strokes;
  // Kept in step with round.players; a player whose list is empty is passed over on every hole,
  // for gross skins too.
  for (const RoundPlayer& p : round.players) strokes.push_back(PlayerStrokes(round, p));
  int carried = 0;
  for (int h = 0; h < count; ++h) {
    const auto i = static_cast<std::size_t>(h);
    HoleSkin hole;
    hole.hole = first + h;
    int lowest = 0, at = 0;
    bool any = false;
    for (std::size_t k = 0; k < round.players.size(); ++k) {
      const RoundPlayer& p = round.players[k];
      if (strokes[k].empty() || i >= p.holeScores.size() || p.holeScores[i] <= 0) continue;
      // A 5 with one stroke counts as 4; a net score may reach 0, so any, not lowest, tells
      // whether somebody scored.
      const int score = p.holeScores[i] - (kind == SkinsKind::Net ? strokes[k][i] : 0);
      if (!any || score < lowest) {
        lowest = score;
        at = 1;
        hole.winner = static_cast<int>(k);
      } else if (score == lowest) {
        // Scores of 5, 4, 4 leave at at 2, a tie; a later 3 would set it back to 1.
        ++at;
      }
      any = true;
    }
    hole.best = any ? lowest : 0;
    if (any && at == 1) {
      // With carry, two holes tied in a row make the next one won worth 1 + 2 = 3.
      hole.skins = 1 + carried;
      carried = 0;
      result.won[static_cast<std::size_t>(hole.winner)] += hole.skins;
    } else {
      // On a tie winner still holds the first player with the lowest score, so it is cleared.
      hole.winner = -1;
      if (carry) ++carried;
    }
    result.holes.push_back(hole);
  }
  result.unwon = carried;
  return result;
}

std::map<std::string, int> SeasonSkins(const std::vector<Round>& rounds, SkinsKind kind, bool carry) {
  std::map<std::string, int> skins;
  for (const Round& r : rounds) {
    if (!r.byHoles) continue;
    const SkinsResult result = Skins(r, kind, carry);
    for (std::size_t k = 0; k < r.players.size(); ++k)
      if (result.won[k] > 0) skins[r.players[k].key] += result.won[k];
  }
  return skins;
}

std::optional<double> SkinsMoney(const SkinsSettings& settings, int skins) {
  if (!settings.value) return std::nullopt;
  return *settings.value * skins;
}

std::string MoneyText(double money) {
  // In whole cents, never by the locale's decimal mark.
  const long long cents = std::llround(money * 100.0);
  // The sign is put back by hand, as -0.50 has a whole part of 0 that would lose it.
  const long long whole = std::llabs(cents) / 100, part = std::llabs(cents) % 100;
  return std::string(cents < 0 ? "-" : "") + std::to_string(whole) + "." + (part < 10 ? "0" : "") +
         std::to_string(part);
}

}  // namespace fairlog
