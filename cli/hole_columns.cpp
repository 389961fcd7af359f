/*
 * Adds hole, skins and nine columns to export tables and gathers what a check has to say about the
 * holes of stored rounds. The table functions append names and cells in the same order under
 * matching conditions, which is what keeps each cell below its name. A round's rows are matched to
 * players by group order, a season's by the key in the row. The check functions answer only
 * through lists of messages and pass over files that cannot be read.
 */
#include "cli/hole_columns.h"

#include "records/league_files.h"
#include "round_data/nine_posting.h"
#include "round_data/round_holes.h"
#include "round_data/round_skins.h"
#include "system/files.h"
#include "text/cp437.h"

namespace fairlog::cli {
namespace {

Cell Whole(long long n) { return {Cell::Kind::Number, std::to_string(n)}; }

// A hole past the end of the card counts as not scored, so a short or empty card gives empty cells
// and the row keeps its width.
Cell HoleCell(const RoundPlayer& p, std::size_t h) {
  const int score = h < p.holeScores.size() ? p.holeScores[h] : kNoHoleScore;
  if (score == kPickedUp) return {Cell::Kind::Text, "X"};
  if (score == kNoHoleScore) return {};
  return Whole(score);
}

// A nine's posting as the export says it: "waiting", "paired with" the
// other nine's round, "expected" and the nine added, or nothing.
std::string NineExportText(const Round& r, const RoundPlayer& p, const NinesSettings& nines) {
  // The order decides: a posted nine with a partner is shown as paired even if it also has an
  // added nine. "waiting" is reached only when neither applies.
  if (p.posted && !p.pairedWith.empty()) return "paired with " + p.pairedWith;
  if (p.posted && p.addedNine) return "expected " + std::to_string(p.addedNine->score);
  if (nines.posting == NinesSettings::Posting::Pairs && WaitsForPair(r, p)) return "waiting";
  return "";
}

}  // namespace

void AddHoleColumns(const std::string& folder, const Round& r, Table& table) {
  if (!r.byHoles) return;
  const SkinsSettings skins = ReadSkinsSettings(folder);
  // With first 10 and count 9 the names run from h10 to h18, while the cells are read from 0:
  // holeScores starts at the first hole played, not at hole 1.
  const int first = SpanOf(r.course.played).first, count = HolesInRound(r);
  for (int h = 0; h < count; ++h) table.columns.push_back("h" + std::to_string(first + h));
  table.columns.push_back("adjusted");
  const bool nine = r.course.played != RoundHoles::Eighteen;
  // Read only for a nine; the default is never looked at, since the column it serves is left out
  // for eighteen holes.
  const NinesSettings nines = nine ? ReadNinesSettings(folder) : NinesSettings{};
  // Worked out once for the whole round, before the rows, and kept gross first so that names and
  // cells follow one order.
  std::vector<std::pair<SkinsKind, SkinsResult>> kinds;
  if (skins.gross) kinds.emplace_back(SkinsKind::Gross, Skins(r, SkinsKind::Gross, skins.carry));
  if (skins.net) kinds.emplace_back(SkinsKind::Net, Skins(r, SkinsKind::Net, skins.carry));
  for (const auto& [kind, result] : kinds) {
    const std::string name = kind == SkinsKind::Gross ? "gross_skins" : "net_skins";
    table.columns.push_back(name);
    if (skins.value) table.columns.push_back(name + "_worth");
  }
  if (nine) table.columns.push_back("nine");
  const std::vector<int> order = r.InGroupOrder();
  // Row 0 belongs to the player at order[0], and so on, so the table must already stand in group
  // order. Rows beyond the players are left as they are.
  for (std::size_t row = 0; row < table.rows.size() && row < order.size(); ++row) {
    const auto k = static_cast<std::size_t>(order[row]);
    const RoundPlayer& p = r.players[k];
    auto& cells = table.rows[row];
    for (int h = 0; h < count; ++h) cells.push_back(HoleCell(p, static_cast<std::size_t>(h)));
    cells.push_back(p.adjusted ? Whole(*p.adjusted) : Cell{});
    for (const auto& [kind, result] : kinds) {
      // won goes by the player's place in the round, not by the table's row.
      cells.push_back(Whole(result.won[k]));
      // The name was added when skins.value is set, so SkinsMoney has to give an amount in just
      // those cases, or the later cells move one column to the left.
      if (const auto money = SkinsMoney(skins, result.won[k])) cells.push_back({Cell::Kind::Number, MoneyText(*money)});
    }
    if (nine) cells.push_back({Cell::Kind::Text, NineExportText(r, p, nines)});
  }
}

// Empty unless nines are posted in pairs; a failed read also returns, with the notes gathered so
// far.
std::vector<std::string> WaitingNineNotes(const std::string& folder) {
  std::vector<std::string> notes;
  try {
    if (ReadNinesSettings(folder).posting != NinesSettings::Posting::Pairs) return notes;
    for (const WaitingNine& w : WaitingNines(folder))
      notes.push_back(std::string(kRoundsFolder) + "/" + w.round + ".json, " + Cp437ToUtf8(w.key) + ": his nine of " +
                      std::to_string(w.nine.score) + " is waiting for its pair");
  } catch (const FileError&) {
    // said by the check of the settings and of the rounds
  }
  return notes;
}

void AddSeasonSkinsColumns(const std::string& folder, const std::vector<Round>& rounds, Table& table) {
  const SkinsSettings skins = ReadSkinsSettings(folder);
  // Counted from 0, so every row must come with at least three cells.
  constexpr std::size_t kKeyColumn = 2;
  for (const SkinsKind kind : {SkinsKind::Gross, SkinsKind::Net}) {
    if (!(kind == SkinsKind::Gross ? skins.gross : skins.net)) continue;
    const std::string name = kind == SkinsKind::Gross ? "gross_skins" : "net_skins";
    table.columns.push_back(name);
    if (skins.value) table.columns.push_back(name + "_worth");
    const auto won = SeasonSkins(rounds, kind, skins.carry);
    for (auto& row : table.rows) {
      // The table shows keys in UTF-8 while the winnings are looked up by the stored code page 437
      // key; without the conversion an accented key would not be found and would show 0.
      const auto found = won.find(Utf8ToCp437(row[kKeyColumn].text));
      // A golfer who won nothing gets a 0, not an empty cell.
      const int n = found == won.end() ? 0 : found->second;
      row.push_back(Whole(n));
      if (const auto money = SkinsMoney(skins, n)) row.push_back({Cell::Kind::Number, MoneyText(*money)});
    }
  }
}

// Adds to out and never clears it. The tests of a card are independent, so one card can give
// several messages.
void CheckRoundHoles(const std::string& folder, std::vector<std::string>& out) {
  std::vector<std::string> names;
  try {
    names = ListRounds(folder);
  } catch (const FileError&) {
    return;
  }
  for (const std::string& name : names) {
    Round r;
    try {
      r = ReadRound(folder, name);
    } catch (const FileError&) {
      continue;  // said by the check of the rounds
    }
    const std::string where = std::string(kRoundsFolder) + "/" + name + ".json, ";
    const int count = HolesInRound(r);
    for (const RoundPlayer& p : r.players) {
      const std::string who = where + Cp437ToUtf8(p.key) + ": ";
      // A player without a card is no problem, even in a round by holes.
      if (p.holeScores.empty()) continue;
      if (!r.byHoles) out.push_back(who + "holes are scored on a round of totals");
      if (static_cast<int>(p.holeScores.size()) != count)
        out.push_back(who + "the card has " + std::to_string(p.holeScores.size()) + " holes; the round plays " +
                      std::to_string(count));
      // Named by the hole on the course: in a round that starts at 10, the score at place 2 is
      // that of hole 12.
      for (std::size_t h = 0; h < p.holeScores.size(); ++h)
        if (const auto refusal = HoleScoreRefusal(p.holeScores[h]))
          out.push_back(who + "hole " + std::to_string(SpanOf(r.course.played).first + static_cast<int>(h)) + " has " +
                        std::to_string(p.holeScores[h]) + ": " + *refusal);
      if (r.byHoles && !HolesPlayed(r, p.tee))
        out.push_back(who + "the round keeps no holes for his tees (" + std::string(1, p.tee) + ")");
    }
  }
}

}  // namespace fairlog::cli
