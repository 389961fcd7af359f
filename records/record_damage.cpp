/*
 * Checks a golfer's score count and then the slots it covers. CountOf and RecordDamage share the
 * same parsing and range test, so they agree on which counts are valid.
 */
#include "records/record_damage.h"

#include <cmath>

#include "text/numtext.h"
#include "text/text.h"

namespace fairlog {

namespace {

// The count's value as the programs read it: blanks inside ignored, three
// blanks 0.
std::optional<double> CountValue(const GolferRecord& g) { return ParseNumberEntry(WithoutBlanks(g.totalScores)); }

bool WholeCount(double v) { return v >= 0 && v <= GolferRecord::kScoreEntries && v == std::floor(v); }

}  // namespace

std::optional<int> CountOf(const GolferRecord& g) {
  const auto value = CountValue(g);
  if (!value || !WholeCount(*value)) return std::nullopt;
  // The range test comes first, since casting a double too large for int is undefined.
  return static_cast<int>(*value);
}

std::vector<std::string> RecordDamage(const GolferRecord& g) {
  const auto value = CountValue(g);
  if (!value) return {"the score count \"" + g.totalScores + "\" is no number"};
  if (!WholeCount(*value)) return {"the score count " + Trim(g.totalScores) + " is not a whole number from 0 to 20"};
  std::vector<std::string> damage;
  // Slots past the count are not looked at: with a count of 3, an empty slot 2 is reported and an
  // empty slot 4 is not.
  for (int k = 1; k <= static_cast<int>(*value); ++k)
    if (g.Entry(k).score == 0) damage.push_back("slot " + std::to_string(k) + " is counted but holds no score");
  return damage;
}

}  // namespace fairlog
