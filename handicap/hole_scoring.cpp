#include "handicap/hole_scoring.h"

#include <algorithm>
#include <cmath>

#include "handicap/handicap.h"

namespace fairlog {
namespace {

long long FloorDiv(long long n, long long d) { return n / d - ((n % d != 0) && ((n < 0) != (d < 0)) ? 1 : 0); }
// n / d to the nearest whole number, an exact half to the even neighbour (d > 0).
long long HalfEven(long long n, long long d) {
  const long long q = FloorDiv(n, d), r = n - q * d;
  if (2 * r < d) return q;
  if (2 * r > d) return q + 1;
  return q % 2 == 0 ? q : q + 1;
}

constexpr long long kStandard = static_cast<long long>(kStandardSlope);
constexpr long long kNineParts = 10 * kStandard;  // a nine's course handicap in 1/1130 of a stroke

// The nine's course handicap in 1/1130 of a stroke.
long long NineParts(const HandicapRule& rule, float index, const NineTees& nine) {
  long long slope = nine.slope;
  if (rule.HolesOfPlay().addsRatingLessPar && slope <= 0) slope = kStandard;  // no slope counts as the standard one
  long long parts = static_cast<long long>(HalfIndex(index)) * slope;
  if (rule.HolesOfPlay().addsRatingLessPar) parts += kStandard * (nine.rating - 10LL * nine.par);
  return parts;
}

long long Rounded(const HandicapRule& rule, long long n, long long d) {
  return rule.HolesOfPlay().roundsHalfUp ? HalfUp(n, d) : HalfEven(n, d);
}

}  // namespace

HoleSpan SpanOf(RoundHoles holes) {
  switch (holes) {
    case RoundHoles::Front: return {1, kNineHoles};
    case RoundHoles::Back: return {kNineHoles + 1, kNineHoles};
    case RoundHoles::Eighteen: break;
  }
  return {1, kCourseHoles};
}

std::vector<int> IndexRanks(std::span<const int> strokeIndexes) {
  const std::size_t n = strokeIndexes.size();
  std::vector<std::size_t> order(n);
  for (std::size_t k = 0; k < n; ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return strokeIndexes[a] < strokeIndexes[b]; });
  std::vector<int> ranks(n);
  for (std::size_t place = 0; place < n; ++place) ranks[order[place]] = static_cast<int>(place) + 1;
  return ranks;
}

std::vector<int> StrokesPerHole(int handicap, std::span<const int> strokeIndexes) {
  const auto n = static_cast<long long>(strokeIndexes.size());
  std::vector<int> strokes(strokeIndexes.size());
  if (n == 0) return strokes;
  const long long each = FloorDiv(handicap, n), left = handicap - each * n;
  // On eighteen holes the index is the rank; a nine ranks its own holes.
  const std::vector<int> ranks =
      n == kCourseHoles ? std::vector<int>(strokeIndexes.begin(), strokeIndexes.end()) : IndexRanks(strokeIndexes);
  for (std::size_t h = 0; h < strokes.size(); ++h) strokes[h] = static_cast<int>(each + (ranks[h] <= left ? 1 : 0));
  return strokes;
}

Tenths HalfIndex(float index) {
  // The stored single in ten-thousandths, so that 8.7 (8.69999981) halves as
  // 8.7 does.
  const double value = std::isfinite(index) ? static_cast<double>(index) : 0.0;
  const long long tenThousandths = std::llround(value * 10000.0);
  return static_cast<Tenths>(HalfUp(tenThousandths, 2000));
}

int NineCourseHandicap(const HandicapRule& rule, float index, const NineTees& nine) {
  return static_cast<int>(Rounded(rule, NineParts(rule, index, nine), kNineParts));
}

int NinePlayingHandicap(const HandicapRule& rule, float index, const NineTees& nine) {
  if (rule.HolesOfPlay().addsRatingLessPar)
    return static_cast<int>(HalfUp(NineParts(rule, index, nine) * rule.Settings().allowance, kNineParts * 100));
  // The allowance's share of the whole course handicap is whole hundredths,
  // so a half is exact and goes up, as on eighteen holes.
  return static_cast<int>(
      HalfUp(static_cast<long long>(NineCourseHandicap(rule, index, nine)) * rule.Settings().allowance, 100));
}

int NetDoubleBogey(int par, int strokes) { return par + 2 + strokes; }

int NoIndexMaximum(int par) { return par + 5; }

int EquitableStrokeControl(int par, int courseHandicap, int holesPlayed) {
  // The table's steps: 10 strokes of course handicap apart on eighteen
  // holes, 5 on a nine.
  const int step = holesPlayed == kNineHoles ? 5 : 10;
  if (courseHandicap < step) return par + 2;
  if (courseHandicap >= 4 * step) return 10;
  return 6 + courseHandicap / step;
}

std::vector<int> HoleMaxima(const HandicapRule& rule, std::optional<int> courseHandicap, std::span<const int> pars,
                            std::span<const int> strokeIndexes) {
  std::vector<int> maxima(pars.size());
  if (!courseHandicap) {
    for (std::size_t h = 0; h < pars.size(); ++h) maxima[h] = NoIndexMaximum(pars[h]);
    return maxima;
  }
  if (rule.HolesOfPlay().limit == HolePlay::Limit::EquitableStrokeControl) {
    for (std::size_t h = 0; h < pars.size(); ++h)
      maxima[h] = EquitableStrokeControl(pars[h], *courseHandicap, static_cast<int>(pars.size()));
    return maxima;
  }
  const std::vector<int> strokes = StrokesPerHole(*courseHandicap, strokeIndexes);
  for (std::size_t h = 0; h < pars.size(); ++h) maxima[h] = NetDoubleBogey(pars[h], strokes[h]);
  return maxima;
}

int AdjustedHoleScore(std::optional<int> score, int maximum) { return score ? std::min(*score, maximum) : maximum; }

NineScore PairedNines(const NineScore& first, const NineScore& second) {
  return {first.score + second.score, first.rating + second.rating,
          static_cast<int>(HalfUp(first.slope + second.slope, 2))};
}

}  // namespace fairlog
