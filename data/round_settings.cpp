/*
 * Reads the league's points and allowance over built-in defaults, and applies an allowance to a
 * course handicap. A key that is absent keeps its default; a bad value ends the reading with a
 * FileError.
 */
#include "data/round_settings.h"

#include <cmath>
#include <toml++/toml.h>

#include "system/files.h"

namespace fairlog {

RoundSettings ReadRoundSettings(const std::string& folder) {
  const std::string path = folder + "/" + kLeagueSettingsFile;
  RoundSettings settings;
  const FileContents contents = ReadWholeFile(path);
  if (!contents.found) return settings;
  toml::table table;
  try {
    table = toml::parse(contents.bytes, path);
  } catch (const toml::parse_error& e) {
    throw FileError(path + " line " + std::to_string(e.source().begin.line) + ": " + std::string(e.description()));
  }
  if (const toml::node* points = table.at_path("results.points").node()) {
    const toml::array* list = points->as_array();
    if (list == nullptr) throw FileError(path + ": [results] points must be a list of whole numbers");
    // The listed points replace the default table as a whole, so a short list is not filled up
    // from the defaults.
    settings.points.clear();
    for (const toml::node& n : *list) {
      const auto value = n.value<std::int64_t>();
      if (!value || *value < 0 || *value > 1000000)
        throw FileError(path + ": [results] points must be a list of whole numbers from 0 up");
      settings.points.push_back(static_cast<int>(*value));
    }
  }
  if (const toml::node* allowance = table.at_path("handicap.allowance").node()) {
    const auto value = allowance->value<double>();
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!value || !(*value > 0.0 && *value <= 100.0))
      throw FileError(path + ": [handicap] allowance must be a percentage above 0 and at most 100");
    settings.allowance = *value;
  }
  return settings;
}

int PlayingHandicap(double courseHandicap, double allowancePercent) {
  // 13 at 90 % is 11.7, plus 0.5 is 12.2, so 12; -2.5 at 100 % gives -2, as halves go upwards.
  const double value = std::floor(courseHandicap * allowancePercent / 100.0 + 0.5);
  return std::isfinite(value) && std::fabs(value) < 1000.0 ? static_cast<int>(value) : 0;
}

}  // namespace fairlog
