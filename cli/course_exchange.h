#pragma once
// The holes of a course from the shell: `fairlog course export home|away`
// writes them as a table, one row a hole of each tee (tee, hole, par,
// stroke_index, yards) and a row for each nine (hole "front" or "back", its
// par and yards added up, its rating and slope); `fairlog course import
// home|away FILE` reads the same CSV back, checks every value by the rules
// the screen and the file use, and replaces the course's holes whole.
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/export.h"
#include "handicap/course_holes.h"
#include "system/clock.h"

namespace fairlog::cli {

Table CourseHolesTable(const CourseHoles& holes);

struct CourseImport {
  CourseHoles holes;
  std::vector<std::string> problems;  // "FILE line N: ...", nothing written when any
  std::string summary;                // what the import holds: "tees B, W (36 holes)"
};
// The CSV's rows as the holes of a course; source names the file in the
// problems.
CourseImport PlanCourseImport(const std::string& csv, const std::string& source);

// `fairlog course import`: the writer's lock, a backup, the file replaced;
// the pars that do not add up to the course file's par are named on err.
// Returns the exit status.
int ImportCourseHoles(const std::string& folder, bool home, const std::string& csv, const std::string& source,
                      bool dryRun, Clock& clock, std::ostream& out, std::ostream& err);

// For `fairlog check`: a holes file that cannot be used, and the pars that do
// not add up to the course file's.
void CheckCourseHoles(const std::string& folder, std::vector<std::string>& out);

}  // namespace fairlog::cli
