/*
 * Turns typed keys into hole scores and hole scores into a card's totals. HolesPlayed cuts a tee's
 * lists down to the holes of the round, and maxima, strokes and totals work on that cut, so index
 * 0 is the first hole played, not always hole 1. TotalsOf adds up a card without changing it,
 * SettleCard stores the sums in the player, and NotPostedBecause words the same blank holes as a
 * reason. The maxima and strokes read the handicaps stored in the player, so those must be set
 * first.
 */
#include "round_data/round_holes.h"

#include <algorithm>
#include <cmath>

#include "records/course_stats.h"

namespace fairlog {

HoleKey ReadHoleKey(char key, bool afterPlus) {
  const bool digit = key >= '0' && key <= '9';
  // After a "+" the 7 key gives 17. A key that is no digit gives neither a score nor pending, so
  // the plus is dropped with it.
  if (afterPlus) return digit ? HoleKey{10 + (key - '0'), false} : HoleKey{};
  if (key == '0') return {10, false};
  if (digit) return {key - '0', false};
  if (key == '+') return {std::nullopt, true};
  if (key == 'X' || key == 'x') return {kPickedUp, false};
  return {};
}

std::string HoleScoreText(int score) {
  if (score == kPickedUp) return "X";
  if (score == kNoHoleScore) return "";
  return std::to_string(score);
}

std::optional<std::string> HoleScoreRefusal(int score) {
  if (score == kNoHoleScore || score == kPickedUp || (score >= 1 && score <= kHighestHoleScore)) return std::nullopt;
  return "A hole's score is 1 to 20, or X for a hole picked up";
}

int HolesInRound(const Round& round) { return SpanOf(round.course.played).count; }

std::optional<PlayedHoles> HolesPlayed(const Round& round, char tee) {
  const TeeHoles* holes = round.course.holes.Tee(tee);
  if (holes == nullptr) return std::nullopt;
  const HoleSpan span = SpanOf(round.course.played);
  PlayedHoles played;
  played.first = span.first;
  // Hole numbers start at 1 and the lists at 0: nine holes from hole 10 are the elements 9 to 17,
  // with 18 as the open end.
  const auto from = static_cast<std::ptrdiff_t>(span.first - 1), to = from + span.count;
  played.par.assign(holes->par.begin() + from, holes->par.begin() + to);
  played.strokeIndex.assign(holes->strokeIndex.begin() + from, holes->strokeIndex.begin() + to);
  played.yards.assign(holes->yards.begin() + from, holes->yards.begin() + to);
  return played;
}

bool SetNineHandicaps(RoundPlayer& p, const RoundCourse& course, const HandicapRule& rule) {
  p.courseHandicap = 0.0;
  p.playingHandicap = 0;
  const TeeHoles* tee = course.holes.Tee(p.tee);
  if (tee == nullptr) return false;
  const NineRating& nine = course.played == RoundHoles::Back ? tee->back : tee->front;
  if (!nine.Given()) return false;
  // Without an index both handicaps stay 0, yet the answer is true, since the tees do have values
  // for the nine.
  if (!p.hasIndex) return true;
  const HoleSpan span = SpanOf(course.played);
  const NineTees values{nine.rating, nine.slope, tee->ParOf(span.first, span.count)};
  p.courseHandicap = NineCourseHandicap(rule, p.index, values);
  p.playingHandicap = NinePlayingHandicap(rule, p.index, values);
  return true;
}

std::vector<int> PlayerHoleMaxima(const Round& round, const RoundPlayer& p, const HandicapRule& rule) {
  const auto holes = HolesPlayed(round, p.tee);
  if (!holes) return {};
  // Rounded to the nearest whole number, halves away from zero: 12.5 becomes 13. A value that is
  // not finite has no such number and is treated like a missing index.
  const std::optional<int> courseHandicap = p.hasIndex && std::isfinite(p.courseHandicap)
                                                ? std::optional<int>(static_cast<int>(std::lround(p.courseHandicap)))
                                                : std::nullopt;
  return HoleMaxima(rule, courseHandicap, holes->par, holes->strokeIndex);
}

std::vector<int> PlayerStrokes(const Round& round, const RoundPlayer& p) {
  const auto holes = HolesPlayed(round, p.tee);
  if (!holes) return {};
  return StrokesPerHole(p.playingHandicap, holes->strokeIndex);
}

CardTotals TotalsOf(const Round& round, const RoundPlayer& p, const HandicapRule& rule) {
  CardTotals t;
  const std::vector<int> maxima = PlayerHoleMaxima(round, p, rule);
  const int first = SpanOf(round.course.played).first;
  for (int h = 0; h < HolesInRound(round); ++h) {
    const auto i = static_cast<std::size_t>(h);
    const int score = i < p.holeScores.size() ? p.holeScores[i] : kNoHoleScore;
    // Without maxima no hole can be adjusted, so every hole is listed as blank and the card cannot
    // be complete, though scores typed still count in the gross.
    if (score == kNoHoleScore || maxima.empty()) {
      t.blankHoles.push_back(first + h);
      if (score > 0) t.gross += score;
      continue;
    }
    const int most = maxima[i];
    // With a maximum of 7, an X adds 7 to the gross, while a typed 9 adds its full 9 here and is
    // held down only in the adjusted sum.
    t.gross += score == kPickedUp ? most : score;
    t.adjusted += AdjustedHoleScore(score == kPickedUp ? std::nullopt : std::optional<int>(score), most);
  }
  return t;
}

void SettleCard(const Round& round, RoundPlayer& p, const HandicapRule& rule) {
  const CardTotals t = TotalsOf(round, p, rule);
  if (t.Complete()) {
    p.gross = t.gross;
    p.adjusted = t.adjusted;
  } else {
    // Clearing both keeps totals of an earlier, complete card from outliving a hole that was
    // blanked since.
    p.gross.reset();
    p.adjusted.reset();
  }
}

namespace {

// Holes 3, 7 and 12 come out as "3, 7 and 12", a single hole as its number alone.
std::string HoleList(const std::vector<int>& holes) {
  std::string list;
  for (std::size_t k = 0; k < holes.size(); ++k)
    list += (k == 0 ? "" : k + 1 == holes.size() ? " and " : ", ") + std::to_string(holes[k]);
  return list;
}

}  // namespace

std::optional<std::string> NotPostedBecause(const Round& round, const RoundPlayer& p) {
  if (round.byHoles) {
    if (!HolesPlayed(round, p.tee))
      return "The course has no holes for the " + TeeName(p.tee) + " tees: the card is kept, not posted";
    // Only the blank holes are taken from these totals, so the sums under a default rule are never
    // used.
    const std::vector<int> blank = TotalsOf(round, p, HandicapRule{}).blankHoles;
    if (blank.size() > 4)
      return std::to_string(blank.size()) + " holes are blank: the card is kept for the games, not posted";
    if (!blank.empty())
      return std::string(blank.size() == 1 ? "Hole " : "Holes ") + HoleList(blank) +
             (blank.size() == 1 ? " is" : " are") + " blank: the card is kept for the games, not posted";
  }
  return std::nullopt;
}

}  // namespace fairlog
