/*
 * Checks that a golfer record's score count is a usable whole number and, only then, looks for
 * counted slots without a score; an empty list means that neither check found damage.
 */
#include "data/record_damage.h"

#include <cmath>

#include "text/numtext.h"
#include "text/text.h"

namespace fairlog {

std::vector<std::string> RecordDamage(const GolferRecord& g) {
  const auto value = ParseNumberEntry(Trim(g.totalScores));  // three blanks read as 0
  if (!value) return {"the score count \"" + g.totalScores + "\" is no number"};
  if (*value < 0 || *value > GolferRecord::kScoreEntries || *value != std::floor(*value))
    return {"the score count " + Trim(g.totalScores) + " is not a whole number from 0 to 20"};
  std::vector<std::string> damage;
  for (int k = 1; k <= static_cast<int>(*value); ++k)
    if (g.Entry(k).score == 0) damage.push_back("slot " + std::to_string(k) + " is counted but holds no score");
  return damage;
}

}  // namespace fairlog
