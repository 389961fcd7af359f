#pragma once
// The holes of the home and the away course, HomeHoles.toml and
// AwayHoles.toml in the league folder: for each of the tees B, W and R every
// hole's par, stroke index and yards, and the front and back nines' course
// rating and slope. The course files (HoCseDat.Seq, AwCseDat.Seq) stay the
// truth for the eighteen holes' rating, slope and par; these add what play
// hole by hole needs. Read with the one settings reader (toml++), checked as
// they are read, and written whole.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "handicap/current_rule.h"
#include "records/course_stats.h"

namespace fairlog {

inline constexpr int kCourseHoles = 18;
inline constexpr int kNineHoles = 9;
inline constexpr int kTeeCount = 3;  // B, W, R
inline constexpr char kTeeCodes[kTeeCount + 1] = "BWR";

using HoleValues = std::array<int, kCourseHoles>;

// A nine's course rating (in tenths: 36.4 is 364) and slope; a rating of 0
// is one not given, and a round of that nine cannot be played on the tees.
struct NineRating {
  Tenths rating = 0;
  int slope = 0;
  bool Given() const { return rating != 0; }
  bool operator==(const NineRating&) const = default;
};

struct TeeHoles {
  HoleValues par{}, strokeIndex{}, yards{};  // yards 0: not known
  NineRating front, back;
  // The sum over holes first to first + count - 1 (from 1).
  int ParOf(int first, int count) const;
  int YardsOf(int first, int count) const;
  bool operator==(const TeeHoles&) const = default;
};

struct CourseHoles {
  std::array<std::optional<TeeHoles>, kTeeCount> tees;
  // The tees of the code (B, W or R, either case); nullptr when the file has
  // none for them.
  const TeeHoles* Tee(char code) const;
  bool Empty() const;
  bool operator==(const CourseHoles&) const = default;
};

// The file of the home or the away course's holes.
const char* HolesFileName(bool home);

// The checks every place that takes holes applies (the file, the screen,
// the import). Each gives nothing for a value that may be kept, else the
// rule in words for the person who typed it.
// Par: a whole number from 3 to 6.
std::optional<std::string> ParRefusal(double par);
// A stroke index: a whole number from 1 to 18.
std::optional<std::string> StrokeIndexRefusal(double index);
// Yards: a whole number from 0 (not known) to 999.
std::optional<std::string> YardsRefusal(double yards);
// A nine's course rating: 0 (none) or from 10.0 to 45.0 (the score entry's
// range halved), given to a tenth.
std::optional<std::string> NineRatingRefusal(double rating);
// A nine's slope: as a score's, 0 (none) or from 55 to 155.
std::optional<std::string> NineSlopeRefusal(double slope);
// The eighteen stroke indexes of a tee must be 1 to 18, each once: what is
// given twice and what is missing.
std::optional<std::string> StrokeIndexesRefusal(const HoleValues& indexes);

// Where a problem of a tee's holes lies, for the screen's cursor and the
// messages.
enum class HoleField { Par, StrokeIndex, Yards, FrontRating, FrontSlope, BackRating, BackSlope };
struct HoleProblem {
  HoleField field = HoleField::Par;
  int hole = 0;  // 1 to 18 for the holes' fields; 0 for the nines' and the indexes as a whole
  std::string what;
};
// Every value of the tees that breaks its rule, hole by hole, then the
// nines, then the stroke indexes as a whole; empty when they may be kept.
std::vector<HoleProblem> TeeProblems(const TeeHoles& tees);

// Where the pars of the eighteen holes of a tee do not add up to the course
// file's par of those tees: a difference is named, never refused ("the pars
// of the WHITE tees add up to 71; HoCseDat.Seq has 72").
std::vector<std::string> ParDifferences(const CourseHoles& holes, const CourseStats& course,
                                        std::string_view courseFile);

// The text of a holes file, checked; a problem is a SettingsError naming the
// file, the line and the key ("HomeHoles.toml line 4, W.par: ...").
CourseHoles ParseCourseHoles(std::string text, const std::string& path);
// The course's file in the league folder; a missing one holds no tees.
CourseHoles ReadCourseHoles(const std::string& folder, bool home);
// The file's text: a comment naming the course (CP437, shown in UTF-8), then
// a table for each tee the course has.
std::string FormatCourseHoles(const CourseHoles& holes, std::string_view courseName);
// Replaces the file whole (written aside, flushed, renamed over it).
void WriteCourseHoles(const std::string& folder, bool home, const CourseHoles& holes, std::string_view courseName);

}  // namespace fairlog
