// The skins of a round by holes as lines of its results, on screen and
// printed alike.
#include <algorithm>
#include <map>
#include <optional>

#include "round/holes_screen.h"
#include "round/round_program.h"
#include "round_data/round_skins.h"
#include "screen/screen.h"
#include "system/files.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

// Limits only the lines of holes won; the table rows are not measured against it.
constexpr std::size_t kWidth = 76;

// Adds to out and leaves what is there, so gross and net can follow each other. result.won runs
// parallel to r.players: the same position means the same player.
void KindLines(const Round& r, const SkinsSettings& settings, SkinsKind kind, std::vector<std::string>& out) {
  const SkinsResult result = Skins(r, kind, settings.carry);
  int won = 0;
  for (int w : result.won) won += w;
  out.push_back("");
  // With FreeInt's own blanks this reads, for example, "GROSS SKINS, CARRIED OVER: 5 won, 2
  // carried past the last hole".
  out.push_back(std::string(kind == SkinsKind::Gross ? "GROSS" : "NET") + " SKINS" +
                (settings.carry ? ", CARRIED OVER" : "") + ":" + FreeInt(won) + "won" +
                (result.unwon > 0 ? "," + FreeInt(result.unwon) + "carried past the last hole" : ""));
  out.push_back("        Key             Name                 Skins" + std::string(settings.value ? "   Worth" : ""));
  std::vector<int> order;
  // Only players with a skin are listed. The positions are sorted rather than the players, so they
  // still index both lists.
  for (std::size_t k = 0; k < r.players.size(); ++k)
    if (result.won[k] > 0) order.push_back(static_cast<int>(k));
  // Stable, so equal counts keep the round's player order: won of 0, 2, 1, 2 lists positions 1, 3,
  // 2.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return result.won[static_cast<std::size_t>(a)] > result.won[static_cast<std::size_t>(b)];
  });
  for (int k : order) {
    const RoundPlayer& p = r.players[static_cast<std::size_t>(k)];
    const int skins = result.won[static_cast<std::size_t>(k)];
    const auto money = SkinsMoney(settings, skins);
    std::string worth = money ? MoneyText(*money) : "";
    // Filled on the left to 8 characters, the width of "   Worth", so amounts end under the
    // heading. Without money the text stays empty.
    if (money && worth.size() < 8) worth.insert(0, 8 - worth.size(), ' ');
    out.push_back("        " + PadTo(p.key, 16) + PadTo(ShortName(p), 20) + Template("#####", skins) + worth);
  }
  // The holes won, as many to a line as it holds.
  std::string line = "        Holes won:";
  for (const HoleSkin& h : result.holes) {
    // A negative winner means nobody took the hole, and it must not be used as an index into the
    // players.
    if (h.winner < 0) continue;
    // Hole 7 won for three skins gives " 7 Miller A (3),"; a single skin shows no count.
    const std::string item = " " + std::to_string(h.hole) + " " +
                             ShortName(r.players[static_cast<std::size_t>(h.winner)]) +
                             (h.skins > 1 ? " (" + std::to_string(h.skins) + ")" : "") + ",";
    // Measured before the item is added, comma included, so a hole is never split between two
    // lines.
    if (line.size() + item.size() > kWidth) {
      out.push_back(line);
      line = "                 ";
    }
    line += item;
  }
  // Only the last line loses its comma; a line already put out keeps it, as the list goes on
  // below. line is never empty here, since it starts with a heading or an indent.
  if (line.back() == ',') line.pop_back();
  // With no skin won, line holds only its heading and is dropped.
  if (won > 0) out.push_back(line);
}

std::optional<SkinsSettings> Settings(RoundProgram& p) {
  try {
    return ReadSkinsSettings(p.folder);
  } catch (const FileError& e) {
    PressAnyKey(p.con, e.what());
    return std::nullopt;
  }
}

}  // namespace

std::vector<std::string> SeasonSkinsLines(RoundProgram& p, const std::vector<Round>& rounds) {
  std::vector<std::string> out;
  const bool byHoles = std::any_of(rounds.begin(), rounds.end(), [](const Round& r) { return r.byHoles; });
  // Checked before the settings are read, so a season without rounds by holes brings no message
  // about them.
  if (!byHoles) return out;
  const auto settings = Settings(p);
  if (!settings) return out;
  // The names as the latest round has them.
  std::map<std::string, const RoundPlayer*> players;
  // A later round overwrites the name, so rounds must come oldest first. The pointers lead into
  // the caller's rounds, which are not copied.
  for (const Round& r : rounds)
    for (const RoundPlayer& pl : r.players) players[pl.key] = &pl;
  for (const SkinsKind kind : {SkinsKind::Gross, SkinsKind::Net}) {
    if (!(kind == SkinsKind::Gross ? settings->gross : settings->net)) continue;
    const auto won = SeasonSkins(rounds, kind, settings->carry);
    // Copied into a vector to be sorted by count; equal counts keep the order they had in won.
    std::vector<std::pair<std::string, int>> order(won.begin(), won.end());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    out.push_back("");
    out.push_back(std::string(kind == SkinsKind::Gross ? "GROSS" : "NET") + " SKINS OF THE SEASON");
    out.push_back("        Key             Name                 Skins" +
                  std::string(settings->value ? "   Worth" : ""));
    for (const auto& [key, skins] : order) {
      const auto money = SkinsMoney(*settings, skins);
      std::string worth = money ? MoneyText(*money) : "";
      if (money && worth.size() < 8) worth.insert(0, 8 - worth.size(), ' ');
      // *players[key] counts on each winner being a player of these same rounds; an unknown key
      // would give a null pointer.
      out.push_back("        " + PadTo(key, 16) + PadTo(ShortName(*players[key]), 20) + Template("#####", skins) +
                    worth);
    }
  }
  return out;
}

std::vector<std::string> SkinsLines(RoundProgram& p, const Round& round) {
  std::vector<std::string> out;
  // Rounds without hole scores give no lines, and the settings are not read for them.
  if (!round.byHoles) return out;
  const auto settings = Settings(p);
  if (!settings) return out;
  if (settings->gross) KindLines(round, *settings, SkinsKind::Gross, out);
  if (settings->net) KindLines(round, *settings, SkinsKind::Net, out);
  return out;
}

}  // namespace fairlog
