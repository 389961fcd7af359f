#pragma once
// The course statistics files HoCseDat.Seq and AwCseDat.Seq: ten text fields,
// the course name, then course rating, slope rating and par for the blue,
// white and red tees.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "records/league_files.h"

namespace fairlog {

struct CourseStats {
  static constexpr int kFields = 10;
  // fields[0] name; [1..3] course ratings B, W, R; [4..6] slopes; [7..9] pars
  std::array<std::string, kFields> fields;
  const std::string& Name() const { return fields[0]; }
  bool operator==(const CourseStats&) const = default;
};

// Which group of ten fields a reader uses: every reader takes the first; the
// record print takes the last complete group in the file.
enum class CourseGroup { First, Last };

// Reads fields from file bytes (the reader's one entry point, also fuzzed).
// Missing fields are empty.
CourseStats ParseCourseStats(std::string_view bytes, CourseGroup group = CourseGroup::First);
// A missing file reads as ten empty fields.
CourseStats ReadCourseFile(const std::string& path, CourseGroup group = CourseGroup::First);
// The one line of the file: ten quoted fields, commas, CR LF.
std::string FormatCourseLine(const CourseStats& stats);
// Replaces the file whole (written aside, flushed, renamed over it).
void WriteCourseFile(const std::string& path, const CourseStats& stats);

// 0, 1, 2 for the tee codes B, W, R (upper-cased first); -1 for any other.
int TeeNumber(char teeCode);
// The tee's course rating and slope as single-precision values; for a code
// other than B, W or R nothing is selected and false is returned, leaving
// rating and slope as they were.
bool SelectTeeValues(const CourseStats& stats, char teeCode, float& rating, float& slope);
// "BLUE", "WHITE" or "RED" for the tee codes B, W, R; empty for any other.
std::string TeeName(char teeCode);

}  // namespace fairlog

namespace fairlog {

// Reads the home course file: homeCourseName takes field 1, and the tee code
// selects homeRating and homeSlope (a code other than B, W or R leaves them).
CourseStats ReadHomeCourse(const std::string& path, char teeCode, std::string& homeCourseName, float& homeRating,
                           float& homeSlope);

}  // namespace fairlog

namespace fairlog {

// The first items (at most `most`) of any sequential text file read the way
// the course files are: commas or line ends between items, a text item may be
// quoted. Configur.Dat of the tee-off schedules is read with it.
std::vector<std::string> ParseItems(std::string_view bytes, std::size_t most);

}  // namespace fairlog
