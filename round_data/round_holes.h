#pragma once
// A round played hole by hole: the holes of each player's tees that the
// round plays (all 18, the front or the back nine), his handicaps on a nine
// from the nine's own values, a hole's score as typed (a key a hole), and
// his card's gross and adjusted gross, each hole held to its maximum for
// handicap purposes by the league's rule.
#include <optional>
#include <string>
#include <vector>

#include "handicap/handicap_rule.h"
#include "handicap/hole_scoring.h"
#include "round_data/round.h"

namespace fairlog {

// The most strokes a hole's score may be.
inline constexpr int kHighestHoleScore = 20;

// What a key typed into a hole's cell gives: 1 to 9 for the digits, 10 for
// 0, 10 plus the digit after a "+", kPickedUp for X; nullopt for any other
// key. A "+" alone waits for its digit (pending).
struct HoleKey {
  std::optional<int> score;
  bool pending = false;
};
HoleKey ReadHoleKey(char key, bool afterPlus);
// A score as the card shows it: "X", the number, or blank.
std::string HoleScoreText(int score);
// Nothing for a hole score a card may hold (blank, X, 1 to 20), else the rule.
std::optional<std::string> HoleScoreRefusal(int score);

// The holes the round plays, in order, for the player's tees; nullopt when
// the round's course has no holes for them.
struct PlayedHoles {
  int first = 1;  // the number of the first hole played
  std::vector<int> par, strokeIndex, yards;
};
std::optional<PlayedHoles> HolesPlayed(const Round& round, char tee);
int HolesInRound(const Round& round);

// A nine's handicaps from the nine's own values: sets the player's course
// and playing handicaps; false (both 0) when his tees have no rating for the
// nine.
bool SetNineHandicaps(RoundPlayer& player, const RoundCourse& course, const HandicapRule& rule);

// The most each hole played counts for handicap purposes, by the player's
// course handicap of the round's holes (par + 5 before he has an index).
std::vector<int> PlayerHoleMaxima(const Round& round, const RoundPlayer& player, const HandicapRule& rule);
// The strokes each hole played gets from his playing handicap (the card's
// dots, net skins).
std::vector<int> PlayerStrokes(const Round& round, const RoundPlayer& player);

struct CardTotals {
  int gross = 0;                // the scores typed, a hole picked up counting as its maximum
  int adjusted = 0;             // each hole held to its maximum
  std::vector<int> blankHoles;  // numbers of the holes not yet scored
  bool Complete() const { return blankHoles.empty(); }
};
CardTotals TotalsOf(const Round& round, const RoundPlayer& player, const HandicapRule& rule);
// The card's totals into the player: gross and adjusted once every hole is
// scored, neither while one is blank (the card is kept for the games).
void SettleCard(const Round& round, RoundPlayer& player, const HandicapRule& rule);

// Why the player's score is not posted, or nothing: holes left blank, his
// tees without holes.
std::optional<std::string> NotPostedBecause(const Round& round, const RoundPlayer& player);

}  // namespace fairlog
