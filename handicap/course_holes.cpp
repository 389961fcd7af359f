/*
 * Checks, reads and writes the hole-by-hole values of a course's tees. Parsed text and a file from
 * the folder both pass through HolesOf, then TeeOf for each table present, where the refusal
 * functions judge the values and the first problem ends the reading. TeeProblems applies the same
 * refusals to values already in memory but collects what it finds instead of stopping. Ratings are
 * kept in tenths, while the checks and the file use plain numbers, so they are converted on the
 * way in and out.
 */
#include "handicap/course_holes.h"

#include <cmath>
#include <numeric>
#include <tuple>

#include "handicap/league_settings.h"
#include "handicap/score_entry.h"
#include "handicap/score_rule.h"
#include "records/league_files.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "text/cp437.h"
#include "text/numform.h"
#include "text/numtext.h"
#include "text/text.h"

namespace fairlog {
namespace {

constexpr int kLowestPar = 3, kHighestPar = 6, kHighestYards = 999;
constexpr Tenths kLowestNineRating = 100, kHighestNineRating = 450;
constexpr int kParField = 7;  // fields 7, 8, 9 of a course file: par of the blue, white and red tees

constexpr std::string_view kParKey = "par", kIndexKey = "stroke_index", kYardsKey = "yards",
                           kFrontRatingKey = "front_rating", kFrontSlopeKey = "front_slope",
                           kBackRatingKey = "back_rating", kBackSlopeKey = "back_slope";
constexpr std::string_view kTeeKeys[] = {kParKey,        kIndexKey,      kYardsKey,    kFrontRatingKey,
                                         kFrontSlopeKey, kBackRatingKey, kBackSlopeKey};
// In the same order as kTeeCodes: one index serves for the table's name, the tee's code and its
// place in CourseHoles.
constexpr std::string_view kTeeTables[] = {"B", "W", "R"};

// The finite check is needed because infinity equals its own floor.
bool IsWhole(double v) { return std::isfinite(v) && v == std::floor(v); }

std::optional<std::string> WholeIn(double v, int low, int high, std::string_view what) {
  if (IsWhole(v) && v >= low && v <= high) return std::nullopt;
  return std::string(what) + " is a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

std::string NumberText(double v) { return std::isfinite(v) ? ShortestSingle(ToSingle(v)) : "no number"; }

std::string RatingText(Tenths t) { return Template(t < 1000 ? "##.#" : "###.#", t / 10.0); }

}  // namespace

// Holes count from 1 and the array from 0: first 10 and count 9 add elements 9 to 17, the back
// nine. The range asked for must lie within the 18 holes.
int TeeHoles::ParOf(int first, int count) const {
  return std::accumulate(par.begin() + first - 1, par.begin() + first - 1 + count, 0);
}

int TeeHoles::YardsOf(int first, int count) const {
  return std::accumulate(yards.begin() + first - 1, yards.begin() + first - 1 + count, 0);
}

// The pointer leads into this object, so it must not be used after the object is gone or that tee
// is replaced.
const TeeHoles* CourseHoles::Tee(char code) const {
  const int t = TeeNumber(code);
  if (t < 0 || !tees[static_cast<std::size_t>(t)]) return nullptr;
  return &*tees[static_cast<std::size_t>(t)];
}

bool CourseHoles::Empty() const {
  for (const auto& t : tees)
    if (t) return false;
  return true;
}

const char* HolesFileName(bool home) { return home ? kHomeHolesFile : kAwayHolesFile; }

std::optional<std::string> ParRefusal(double par) {
  if (auto r = WholeIn(par, kLowestPar, kHighestPar, "A hole's par")) return *r + ", such as 4";
  return std::nullopt;
}

std::optional<std::string> StrokeIndexRefusal(double index) {
  if (auto r = WholeIn(index, 1, kCourseHoles, "A stroke index")) return *r + ", 1 for the hardest hole";
  return std::nullopt;
}

std::optional<std::string> YardsRefusal(double yards) {
  if (auto r = WholeIn(yards, 0, kHighestYards, "Yards")) return *r + " (0: not known)";
  return std::nullopt;
}

std::optional<std::string> NineRatingRefusal(double rating) {
  const double tenths = rating * 10.0;
  // The tolerance allows for tenths that binary numbers cannot hold exactly. 35.3 passes, being
  // 353 to within a hair; 35.35 gives 353.5, half a tenth off, and is refused.
  const bool toATenth = std::isfinite(tenths) && std::fabs(tenths - std::round(tenths)) < 1e-6;
  // Rounded only when the test above held, which keeps NaN and infinity away from lround.
  const Tenths t = toATenth ? static_cast<Tenths>(std::lround(tenths)) : 0;
  if (toATenth && (t == 0 || (t >= kLowestNineRating && t <= kHighestNineRating))) return std::nullopt;
  return "A nine's course rating is from 10.0 to 45.0 to a tenth, such as 35.3 (0: none)";
}

std::optional<std::string> NineSlopeRefusal(double slope) {
  if (SlopeRefusal(slope)) return "A nine's slope is 0 (none) or a whole number from 55 to 155, such as 121";
  // A fraction has to be refused here, because NineOf cuts the slope to an int after this check.
  if (!IsWhole(slope)) return "A nine's slope is 0 (none) or a whole number from 55 to 155, such as 121";
  return std::nullopt;
}

std::optional<std::string> StrokeIndexesRefusal(const HoleValues& indexes) {
  // Lists the holes by the stroke index they were given; element 0 stays unused so that the index
  // can serve directly as the subscript.
  std::array<std::vector<int>, kCourseHoles + 1> holesOf;
  for (int h = 0; h < kCourseHoles; ++h) {
    const int si = indexes[static_cast<std::size_t>(h)];
    // A value outside 1 to 18 is passed over here and shows only through the index that is missing
    // in its stead.
    if (si >= 1 && si <= kCourseHoles) holesOf[static_cast<std::size_t>(si)].push_back(h + 1);
  }
  std::string twice, missing;
  for (int si = 1; si <= kCourseHoles; ++si) {
    const auto& holes = holesOf[static_cast<std::size_t>(si)];
    if (holes.empty()) missing += (missing.empty() ? "" : ", ") + std::to_string(si);
    if (holes.size() < 2) continue;
    std::string list;
    // Three holes read as "2, 5 and 9", two as "2 and 5".
    for (std::size_t k = 0; k < holes.size(); ++k)
      list += (k == 0 ? "" : k + 1 == holes.size() ? " and " : ", ") + std::to_string(holes[k]);
    twice += (twice.empty() ? "" : "; ") + std::to_string(si) + " is given to holes " + list;
  }
  if (twice.empty() && missing.empty()) return std::nullopt;
  // If holes 4 and 7 both have index 3 and none has 12, the text ends "3 is given to holes 4 and
  // 7; missing 12".
  std::string what = "The stroke indexes are 1 to 18, each once: ";
  if (!twice.empty()) what += twice;
  if (!missing.empty()) what += (twice.empty() ? "" : "; ") + std::string("missing ") + missing;
  return what;
}

std::vector<HoleProblem> TeeProblems(const TeeHoles& t) {
  std::vector<HoleProblem> out;
  for (int h = 1; h <= kCourseHoles; ++h) {
    const auto i = static_cast<std::size_t>(h - 1);
    if (auto r = ParRefusal(t.par[i])) out.push_back({HoleField::Par, h, *r});
    if (auto r = StrokeIndexRefusal(t.strokeIndex[i])) out.push_back({HoleField::StrokeIndex, h, *r});
    if (auto r = YardsRefusal(t.yards[i])) out.push_back({HoleField::Yards, h, *r});
  }
  if (auto r = NineRatingRefusal(t.front.rating / 10.0)) out.push_back({HoleField::FrontRating, 0, *r});
  if (auto r = NineSlopeRefusal(t.front.slope)) out.push_back({HoleField::FrontSlope, 0, *r});
  if (auto r = NineRatingRefusal(t.back.rating / 10.0)) out.push_back({HoleField::BackRating, 0, *r});
  if (auto r = NineSlopeRefusal(t.back.slope)) out.push_back({HoleField::BackSlope, 0, *r});
  // The set is judged only when no single value was refused; a stroke index of 19 would otherwise
  // be reported a second time as a missing one.
  if (out.empty())
    if (auto r = StrokeIndexesRefusal(t.strokeIndex)) out.push_back({HoleField::StrokeIndex, 0, *r});
  return out;
}

std::vector<std::string> ParDifferences(const CourseHoles& holes, const CourseStats& course,
                                        std::string_view courseFile) {
  std::vector<std::string> out;
  for (int t = 0; t < kTeeCount; ++t) {
    const TeeHoles* tee = holes.Tee(kTeeCodes[t]);
    if (tee == nullptr) continue;
    const std::string& field = course.fields[static_cast<std::size_t>(kParField + t)];
    const double filePar = NumericValue(field);
    const int par = tee->ParOf(1, kCourseHoles);
    // Compared as a double, so a par in the course file that is not a whole number counts as a
    // difference.
    if (par == filePar) continue;
    out.push_back("The pars of the " + TeeName(kTeeCodes[t]) + " tees add up to " + std::to_string(par) + "; " +
                  std::string(courseFile) + " has " + (Trim(field).empty() ? "no par for them" : NumberText(filePar)));
  }
  return out;
}

namespace {

// Reads one value for each hole. The refusal function passed in decides what is allowed, so a file
// is held to the same rules and wording as the other users of that function.
HoleValues HoleList(const SettingsTable& t, std::string_view key, std::optional<std::string> (*refusal)(double),
                    bool required) {
  HoleValues values{};
  const auto list = t.WholeList(key);
  if (!list) {
    if (required) t.Fail(key, "is missing: the 18 holes' values, hole 1 first");
    // A list that may be left out comes back as zeros, which for yards means not known.
    return values;
  }
  // The length is settled before the loop, which takes 18 values from the list without looking at
  // its size.
  if (list->size() != kCourseHoles)
    t.Fail(key, "must list the 18 holes, hole 1 first; it lists " + std::to_string(list->size()));
  for (std::size_t h = 0; h < values.size(); ++h) {
    const long v = (*list)[h];
    if (auto r = refusal(static_cast<double>(v))) t.Fail(key, "hole " + std::to_string(h + 1) + ": " + *r);
    values[h] = static_cast<int>(v);
  }
  return values;
}

// Rating and slope are read independently; one that is absent stays 0, which stands for not given.
NineRating NineOf(const SettingsTable& t, std::string_view ratingKey, std::string_view slopeKey) {
  NineRating n;
  if (const auto rating = t.Number(ratingKey)) {
    if (auto r = NineRatingRefusal(*rating)) t.Fail(ratingKey, *r);
    // Rounded, not cut: a product a hair below a whole tenth would otherwise lose that tenth.
    n.rating = static_cast<Tenths>(std::lround(*rating * 10.0));
  }
  if (const auto slope = t.Number(slopeKey)) {
    if (auto r = NineSlopeRefusal(*slope)) t.Fail(slopeKey, *r);
    n.slope = static_cast<int>(*slope);
  }
  return n;
}

TeeHoles TeeOf(const SettingsTable& t) {
  // Names the keys a tee may have before the values are read; a misspelt optional key such as
  // yards would otherwise look like one left out.
  t.OnlyKeys(kTeeKeys);
  TeeHoles tee;
  tee.par = HoleList(t, kParKey, ParRefusal, true);
  tee.strokeIndex = HoleList(t, kIndexKey, StrokeIndexRefusal, true);
  // The values have passed their range check by now, so what can still fail is a repeated index
  // and the gap it leaves.
  if (auto r = StrokeIndexesRefusal(tee.strokeIndex)) t.Fail(kIndexKey, *r);
  tee.yards = HoleList(t, kYardsKey, YardsRefusal, false);
  tee.front = NineOf(t, kFrontRatingKey, kFrontSlopeKey);
  tee.back = NineOf(t, kBackRatingKey, kBackSlopeKey);
  return tee;
}

CourseHoles HolesOf(const LeagueSettings& file) {
  // Tables other than the tees' are refused before any tee is read, and the first one found ends
  // the reading with its line and name.
  for (const auto& unknown : file.Outside(kTeeTables))
    throw SettingsError(file.Path() + " line " + std::to_string(unknown.line) + ", " + unknown.name +
                        ": is no tee; the tees are [B], [W] and [R]");
  CourseHoles holes;
  for (int t = 0; t < kTeeCount; ++t) {
    const std::string_view name = kTeeTables[t];
    // A tee without a table keeps an empty optional, for which Tee gives nullptr.
    if (file.Has(name)) holes.tees[static_cast<std::size_t>(t)] = TeeOf(file.Table(name));
  }
  return holes;
}

std::string ListText(const HoleValues& values) {
  std::string out = "[";
  for (std::size_t h = 0; h < values.size(); ++h) out += (h == 0 ? "" : ", ") + std::to_string(values[h]);
  return out + "]";
}

}  // namespace

CourseHoles ParseCourseHoles(std::string text, const std::string& path) {
  return HolesOf(LeagueSettings::Parse(std::move(text), path));
}

CourseHoles ReadCourseHoles(const std::string& folder, bool home) {
  return HolesOf(LeagueSettings::ReadFile(folder, HolesFileName(home)));
}

std::string FormatCourseHoles(const CourseHoles& holes, std::string_view courseName) {
  // TOML text must be UTF-8, so the CP437 name is converted before it goes into the comment line.
  const std::string name = courseName.empty() ? "the course" : Cp437ToUtf8(std::string(courseName));
  std::string out = "# The holes of " + name +
                    ", for each of its tees (B, W, R):\n"
                    "# par, stroke index and yards of holes 1 to 18, and the course rating and\n"
                    "# slope of the front nine (holes 1 to 9) and of the back nine (10 to 18).\n";
  for (int t = 0; t < kTeeCount; ++t) {
    const TeeHoles* tee = holes.Tee(kTeeCodes[t]);
    if (tee == nullptr) continue;
    out += "\n[" + std::string(kTeeTables[t]) + "]\n";
    out += "par = " + ListText(tee->par) + "\n";
    out += "stroke_index = " + ListText(tee->strokeIndex) + "\n";
    out += "yards = " + ListText(tee->yards) + "\n";
    for (const auto& [nine, ratingKey, slopeKey] : {std::tuple{tee->front, kFrontRatingKey, kFrontSlopeKey},
                                                    std::tuple{tee->back, kBackRatingKey, kBackSlopeKey}}) {
      // A zero is left out, and NineOf turns the absent key back into 0, so writing and reading
      // again gives equal values.
      if (nine.rating != 0) out += std::string(ratingKey) + " = " + Trim(RatingText(nine.rating)) + "\n";
      if (nine.slope != 0) out += std::string(slopeKey) + " = " + std::to_string(nine.slope) + "\n";
    }
  }
  return out;
}

// The holes are written as given, without a check, so the caller should have had an empty list
// from TeeProblems for each tee; a value that breaks its rule would make the next reading fail.
void WriteCourseHoles(const std::string& folder, bool home, const CourseHoles& holes, std::string_view courseName) {
  ReplaceEntry(folder, HolesFileName(home), FormatCourseHoles(holes, courseName));
}

}  // namespace fairlog
