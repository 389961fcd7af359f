/*
 * Decides how a nine-hole score stands: posted, waiting for a second nine, or not usable.
 * PlayedNine is the base, giving the score with the rating and slope of the nine played, or
 * nothing. WaitsForPair builds on it, and RoundIsDone, NineStateText and the lists of waiting
 * nines build on WaitsForPair. The settings choose between pairing two nines and adding an
 * expected one, whose score ExpectedNine works out.
 */
#include "round_data/nine_posting.h"

#include <cmath>

#include "handicap/current_rule.h"
#include "round_data/round_holes.h"
#include "system/files.h"
#include "text/text.h"

namespace fairlog {

NinesSettings ReadNinesSettings(const SettingsTable& table) {
  static constexpr std::string_view kKeys[] = {"posting", "expected"};
  table.OnlyKeys(kKeys);
  NinesSettings s;
  // Without the table the defaults of NinesSettings hold.
  if (!table.Exists()) return s;
  const std::string posting = table.Text("posting").value_or("pairs");
  if (posting == "expected") {
    s.posting = NinesSettings::Posting::Expected;
  } else if (posting != "pairs") {
    table.Fail("posting", "\"" + posting + "\" is no way of posting nines; it is \"pairs\" or \"expected\"");
  }
  const auto expected = table.NumberList("expected");
  if (s.posting == NinesSettings::Posting::Expected && !expected)
    table.Fail("expected",
               "is needed with posting = \"expected\": the expected nine-hole score as [a, b], "
               "for a x index + b");
  // Checked and kept even when nines are posted in pairs, so a wrong entry is refused in both
  // cases.
  if (expected) {
    // The size is tested first, so [1] is not read from a shorter list. isfinite is needed because
    // a NaN compares false and would pass each range test.
    if (expected->size() != 2 || !std::isfinite((*expected)[0]) || !std::isfinite((*expected)[1]) ||
        std::fabs((*expected)[0]) > 10.0 || (*expected)[1] < 0.0 || (*expected)[1] > 99.0)
      table.Fail("expected", "must be [a, b] for a x index + b, a from -10 to 10 and b from 0 to 99");
    s.a = (*expected)[0];
    s.b = (*expected)[1];
  }
  return s;
}

NinesSettings ReadNinesSettings(const std::string& folder) {
  return ReadNinesSettings(LeagueSettings::Read(folder).Table(kNinesTable));
}

int ExpectedNine(const NinesSettings& s, float index) {
  // To a tenth first, so that 0.1 x 3.0 + 36.4 is 36.7 and not 36.6999.
  const auto tenths = static_cast<long long>(std::llround((s.a * index + s.b) * 10.0));
  // Then to a whole score: 36.7 is 367 tenths and becomes 37.
  return static_cast<int>(HalfUp(tenths, 10));
}

std::optional<NineScore> PlayedNine(const Round& round, const RoundPlayer& p) {
  if (round.course.played == RoundHoles::Eighteen) return std::nullopt;
  // A round by holes counts the adjusted score, any other the gross. Without that score there is
  // nothing to post yet.
  const std::optional<int> score = round.byHoles ? p.adjusted : p.gross;
  if (!score) return std::nullopt;
  const TeeHoles* tee = round.course.holes.Tee(p.tee);
  if (tee == nullptr) return std::nullopt;
  const NineRating& nine = round.course.played == RoundHoles::Back ? tee->back : tee->front;
  // A nine needs its own rating and a slope above zero; otherwise it gives no score, and so it
  // cannot wait for a pair either.
  if (!nine.Given() || nine.slope <= 0) return std::nullopt;
  return NineScore{*score, nine.rating, nine.slope};
}

bool WaitsForPair(const Round& round, const RoundPlayer& p) {
  // The settings are not looked at here; NineStateText tests for pairs itself before it says that
  // a nine waits.
  return !p.posted && !p.left && !p.addedNine && PlayedNine(round, p).has_value() && !NotPostedBecause(round, p);
}

bool RoundIsDone(const Round& round) {
  // The loop would call an empty round done, so it is caught first and a new round stays open.
  if (round.players.empty()) return false;
  // A waiting nine does not hold its round open: three players posted and one waiting make it
  // done.
  for (const RoundPlayer& p : round.players)
    if (!p.posted && !WaitsForPair(round, p)) return false;
  return true;
}

std::string NineStateText(const Round& round, const RoundPlayer& p, const NinesSettings& settings) {
  if (round.course.played == RoundHoles::Eighteen) return "";
  // Tested before the expected nine, so a score with a partner key is described by its pair.
  if (p.posted && !p.pairedWith.empty()) return "Posted with his nine of " + p.pairedWith + " as 18 holes";
  if (p.posted && p.addedNine)
    return "Posted as 18 holes with the expected nine of " + std::to_string(p.addedNine->score);
  if (settings.posting == NinesSettings::Posting::Pairs && WaitsForPair(round, p)) return std::string(kWaitingText);
  return "";
}

namespace {

std::vector<WaitingNine> WaitingIn(const std::string& folder, const std::optional<std::string>& before) {
  std::vector<WaitingNine> waiting;
  for (const std::string& name : ListRounds(folder)) {
    // Names are compared as text, so "before" means sorting earlier by name; the named round
    // itself is left out. Without a name every round is taken.
    if (before && !(name < *before)) continue;
    Round r;
    try {
      r = ReadRound(folder, name);
    } catch (const FileError&) {
      // An unreadable round is passed over without a word, and the nines of the others are still
      // listed.
      continue;
    }
    // PlayedNine can be read without a test here, because WaitsForPair has just found that it has
    // a value.
    for (const RoundPlayer& p : r.players)
      if (WaitsForPair(r, p)) waiting.push_back({name, p.key, *PlayedNine(r, p)});
  }
  return waiting;
}

}  // namespace

std::vector<WaitingNine> WaitingNinesBefore(const std::string& folder, const std::string& roundName) {
  return WaitingIn(folder, roundName);
}

std::vector<WaitingNine> WaitingNines(const std::string& folder) { return WaitingIn(folder, std::nullopt); }

}  // namespace fairlog
