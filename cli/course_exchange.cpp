/*
 * Turns a course's holes into a table of rows, reads the same rows back from CSV, and compares
 * stored holes with the course file. On import the rows of a tee may come in any order: each is
 * checked alone as it is read and gathered under its tee, and what needs the whole tee is judged
 * once the last row is in. Problems pile up in one shared list instead of stopping at the first,
 * and the import writes only when that list is empty. A real import takes the writer's hold before
 * it reads the league, and makes a backup before it replaces the holes.
 */
#include "cli/course_exchange.h"

#include <cmath>
#include <map>
#include <ostream>

#include "cli/csv_io.h"
#include "cli/league_access.h"
#include "cli/messages.h"
#include "records/course_stats.h"
#include "records/league_files.h"
#include "system/file_id.h"
#include "system/files.h"
#include "text/numform.h"
#include "text/numtext.h"
#include "text/text.h"

namespace fairlog::cli {
namespace {

// The export's header and the exact header an import demands. The order must stay that of the
// Column enum, which indexes the fields, and of the cells built in CourseHolesTable.
const std::vector<std::string> kColumns = {"tee", "hole", "par", "stroke_index", "yards", "rating", "slope"};
enum Column { kTee, kHole, kPar, kIndex, kYards, kRating, kSlope };
constexpr const char* kNineNames[] = {"front", "back"};

Cell Whole(long long n) { return {Cell::Kind::Number, std::to_string(n)}; }
Cell Word(const std::string& text) { return {Cell::Kind::Text, text}; }
// Ratings are kept as whole tenths: 352 is written 35.2, with the template's padding trimmed off.
Cell Rating(Tenths t) { return {Cell::Kind::Number, Trim(Template("###.#", t / 10.0))}; }

// Column names and the nines' words are taken in either case.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string CourseWord(bool home) { return home ? "home" : "away"; }

// One tee's holes as they come in, row by row.
struct Incoming {
  TeeHoles holes;
  std::array<int, kCourseHoles> line{};  // where each hole was given; 0: not yet
  // 0 until the nine's row is read, as for the holes; CheckTee cites it when a sum disagrees.
  std::array<int, 2> nineLine{};
  // A nine row's par and yards, when given, to be set against the holes'.
  std::array<std::optional<int>, 2> ninePar, nineYards;
  int firstLine = 0;
};

// Made anew for each row. It holds references only, so the source name and the problem list must
// outlive it.
struct Reader {
  const std::string& source;
  std::vector<std::string>& problems;
  int line = 0;
  void Problem(const std::string& what) const {
    problems.push_back(source + " line " + std::to_string(line) + ": " + what);
  }
  // The field's number, or nullopt (said) when it is not one; empty is
  // nullopt without a problem.
  std::optional<double> Number(const std::string& field, const char* column) const {
    const std::string text = Trim(field);
    if (text.empty()) return std::nullopt;
    const auto value = ParseNumberEntry(text);
    if (!value) Problem(std::string(column) + " " + QuotedShown(text) + " is not a number");
    return value;
  }
  // The refusal function returns nullopt for a good value and the reason for a bad one. The final
  // cast drops a fraction, so the refusal function has to turn fractions away itself.
  std::optional<int> Checked(const std::string& field, const char* column,
                             std::optional<std::string> (*refusal)(double)) const {
    const auto value = Number(field, column);
    if (!value) return std::nullopt;
    if (auto r = refusal(*value)) {
      Problem(std::string(column) + " " + Trim(field) + ": " + *r);
      return std::nullopt;
    }
    return static_cast<int>(*value);
  }
};

// For a nine's sums, which have no range of their own because CheckTee compares them with the
// holes. The bound keeps the cast to int in Checked within range.
std::optional<std::string> AnyWhole(double v) {
  if (v == std::floor(v) && std::fabs(v) < 100000) return std::nullopt;
  return "is a whole number";
}

// The caller has made sure that hole is 1 to 18, as it becomes an array index here.
void ReadHoleRow(const Reader& r, const std::vector<std::string>& f, Incoming& tee, int hole) {
  const auto h = static_cast<std::size_t>(hole - 1);
  if (tee.line[h] != 0) {
    r.Problem("hole " + std::to_string(hole) + " is given twice (first on line " + std::to_string(tee.line[h]) + ")");
    return;
  }
  // Marked before the values are checked, so that a hole with a bad par is not reported by
  // CheckTee as missing too.
  tee.line[h] = r.line;
  // Checked passes over an empty field in silence, so the two required values need a test of their
  // own. Empty yards are accepted and leave the default.
  if (Trim(f[kPar]).empty()) r.Problem("the par of hole " + std::to_string(hole) + " is missing");
  if (Trim(f[kIndex]).empty()) r.Problem("the stroke index of hole " + std::to_string(hole) + " is missing");
  if (auto v = r.Checked(f[kPar], "par", ParRefusal)) tee.holes.par[h] = *v;
  if (auto v = r.Checked(f[kIndex], "stroke_index", StrokeIndexRefusal)) tee.holes.strokeIndex[h] = *v;
  if (auto v = r.Checked(f[kYards], "yards", YardsRefusal)) tee.holes.yards[h] = *v;
  if (!Trim(f[kRating]).empty() || !Trim(f[kSlope]).empty())
    r.Problem("a hole has no rating or slope of its own; they go on the rows of the nines (hole front or back)");
}

void ReadNineRow(const Reader& r, const std::vector<std::string>& f, Incoming& tee, int nine) {
  const auto n = static_cast<std::size_t>(nine);
  if (tee.nineLine[n] != 0) {
    r.Problem(std::string("the ") + kNineNames[n] + " nine is given twice (first on line " +
              std::to_string(tee.nineLine[n]) + ")");
    return;
  }
  tee.nineLine[n] = r.line;
  if (!Trim(f[kIndex]).empty()) r.Problem("a nine has no stroke index; leave it empty");
  // Only kept for now: the holes of this nine may stand further down in the file.
  tee.ninePar[n] = r.Checked(f[kPar], "par", AnyWhole);
  tee.nineYards[n] = r.Checked(f[kYards], "yards", AnyWhole);
  NineRating& rating = nine == 0 ? tee.holes.front : tee.holes.back;
  // A rating has a decimal, so it goes through Number, not Checked, which would cut it to a whole
  // number. 35.2 is stored as 352, rounded so that a product just under a whole number does not
  // lose a tenth.
  if (const auto v = r.Number(f[kRating], "rating")) {
    if (auto refusal = NineRatingRefusal(*v))
      r.Problem("rating " + Trim(f[kRating]) + ": " + *refusal);
    else
      rating.rating = static_cast<Tenths>(std::lround(*v * 10.0));
  }
  if (auto v = r.Checked(f[kSlope], "slope", NineSlopeRefusal)) rating.slope = *v;
}

// What holds for a tee once all its rows are in: every hole given, the
// indexes each once, a nine's sums as its holes'.
void CheckTee(const std::string& source, char code, const Incoming& tee, std::vector<std::string>& problems) {
  const std::string where = source + ", tee " + std::string(1, code) + ": ";
  std::string missing;
  int count = 0;
  for (int h = 1; h <= kCourseHoles; ++h)
    if (tee.line[static_cast<std::size_t>(h - 1)] == 0) {
      missing += (missing.empty() ? "" : ", ") + std::to_string(h);
      ++count;
    }
  // With holes missing, the stroke indexes and sums would only yield follow-on problems, so the
  // check ends here. Without holes 3 and 12 it says "holes 3, 12 are missing".
  if (count > 0) {
    problems.push_back(where + (count == 1 ? "hole " + missing + " is" : "holes " + missing + " are") +
                       " missing: each tee has all 18");
    return;
  }
  if (auto r = StrokeIndexesRefusal(tee.holes.strokeIndex)) problems.push_back(where + *r);
  for (int n = 0; n < 2; ++n) {
    const int first = n == 0 ? 1 : kNineHoles + 1;
    const auto k = static_cast<std::size_t>(n);
    // A par left empty is not compared. A front row saying 36 over holes that add up to 35 is a
    // problem, not a correction.
    if (tee.ninePar[k] && *tee.ninePar[k] != tee.holes.ParOf(first, kNineHoles))
      problems.push_back(source + " line " + std::to_string(tee.nineLine[k]) + ": the " + kNineNames[n] +
                         " nine's par " + std::to_string(*tee.ninePar[k]) + " is not its holes' " +
                         std::to_string(tee.holes.ParOf(first, kNineHoles)) + " (leave it empty, or make them agree)");
    if (tee.nineYards[k] && *tee.nineYards[k] != tee.holes.YardsOf(first, kNineHoles))
      problems.push_back(source + " line " + std::to_string(tee.nineLine[k]) + ": the " + kNineNames[n] +
                         " nine's yards " + std::to_string(*tee.nineYards[k]) + " are not its holes' " +
                         std::to_string(tee.holes.YardsOf(first, kNineHoles)));
  }
}

}  // namespace

Table CourseHolesTable(const CourseHoles& holes) {
  Table t{kColumns, {}};
  // Tees come out in the order of kTeeCodes; one the course does not have gets no rows.
  for (char code : std::string_view(kTeeCodes)) {
    const TeeHoles* tee = holes.Tee(code);
    if (tee == nullptr) continue;
    const std::string teeText(1, code);
    for (int h = 0; h < kCourseHoles; ++h) {
      const auto i = static_cast<std::size_t>(h);
      t.rows.push_back({Word(teeText), Whole(h + 1), Whole(tee->par[i]), Whole(tee->strokeIndex[i]),
                        Whole(tee->yards[i]), Cell{}, Cell{}});
    }
    for (int n = 0; n < 2; ++n) {
      const NineRating& nine = n == 0 ? tee->front : tee->back;
      const int first = n == 0 ? 1 : kNineHoles + 1;
      // Par and yards are summed afresh from the holes. A rating or slope not given becomes an
      // empty cell, which the import reads as not given.
      t.rows.push_back({Word(teeText), Word(kNineNames[n]), Whole(tee->ParOf(first, kNineHoles)), Cell{},
                        Whole(tee->YardsOf(first, kNineHoles)), nine.Given() ? Rating(nine.rating) : Cell{},
                        nine.slope != 0 ? Whole(nine.slope) : Cell{}});
    }
  }
  return t;
}

// Touches no file. The holes and summary are filled in even when there are problems, so a caller
// must look at problems first.
CourseImport PlanCourseImport(const std::string& csv, const std::string& source) {
  CourseImport plan;
  std::vector<CsvRow> rows;
  try {
    rows = ReadCsv(csv);
  } catch (const CsvError& e) {
    plan.problems.push_back(source + " " + e.what());
    return plan;
  }
  std::vector<std::string> header;
  if (!rows.empty())
    for (const std::string& f : rows.front().fields) header.push_back(Lower(Trim(f)));
  // Names and order must both match, apart from case and blanks around them. An empty file ends
  // here too, its header being empty.
  if (header != kColumns) {
    std::string names;
    for (const std::string& c : kColumns) names += (names.empty() ? "" : ",") + c;
    plan.problems.push_back(source + " line 1: the first row names the columns: " + names);
    return plan;
  }
  std::map<char, Incoming> tees;
  for (std::size_t k = 1; k < rows.size(); ++k) {
    Reader r{source, plan.problems, rows[k].line};
    std::vector<std::string> f = rows[k].fields;
    if (f.size() > kColumns.size()) {
      r.Problem("has " + std::to_string(f.size()) + " fields; the columns are " + std::to_string(kColumns.size()));
      continue;
    }
    // A short row is filled up with empty fields, so "B,1,4,7,380" passes with no rating or slope,
    // and indexing up to kSlope stays in range.
    f.resize(kColumns.size());
    const std::string teeText = UpperCase(Trim(FromCsvText(f[kTee])));
    if (teeText.size() != 1 || TeeNumber(teeText[0]) < 0) {
      r.Problem("tee " + QuotedShown(Trim(f[kTee])) + " is none of B, W and R");
      continue;
    }
    // The first row naming a tee creates it, so even a tee whose only row is bad is checked for
    // all its holes.
    Incoming& tee = tees[teeText[0]];
    if (tee.firstLine == 0) tee.firstLine = r.line;
    const std::string hole = Lower(Trim(FromCsvText(f[kHole])));
    const auto number = ParseNumberEntry(hole);
    // The words are tried first; a number must then be whole and in range before it is cast, so
    // 3.5 and 19 are refused.
    if (hole == kNineNames[0] || hole == kNineNames[1]) {
      ReadNineRow(r, f, tee, hole == kNineNames[0] ? 0 : 1);
    } else if (!hole.empty() && number && *number == std::floor(*number) && *number >= 1 && *number <= kCourseHoles) {
      ReadHoleRow(r, f, tee, static_cast<int>(*number));
    } else {
      r.Problem("hole " + QuotedShown(Trim(f[kHole])) + " is none of 1 to 18, front and back");
    }
  }
  // Rows that were all refused have already left problems; this is for a header with nothing under
  // it.
  if (tees.empty() && plan.problems.empty()) plan.problems.push_back(source + ": holds no holes");
  std::string names;
  for (char code : std::string_view(kTeeCodes)) {
    const auto found = tees.find(code);
    if (found == tees.end()) continue;
    CheckTee(source, code, found->second, plan.problems);
    // A tee not in the CSV stays absent from the plan, and since the file is replaced whole,
    // importing only B drops a stored W or R.
    plan.holes.tees[static_cast<std::size_t>(TeeNumber(code))] = found->second.holes;
    names += (names.empty() ? "" : ", ") + std::string(1, code);
  }
  plan.summary = std::string(tees.size() == 1 ? "tee " : "tees ") + names + " (" +
                 std::to_string(tees.size() * kCourseHoles) + " holes)";
  return plan;
}

int ImportCourseHoles(const std::string& folder, bool home, const std::string& csv, const std::string& source,
                      bool dryRun, Clock& clock, std::ostream& out, std::ostream& err) {
  // Optional because a dry run takes no hold and does no recovery. Otherwise it lasts until the
  // function returns, on the early returns as well.
  std::optional<WriterHold> hold;
  if (!dryRun) {
    hold.emplace(folder, clock);
    RecoverAsWriter(folder, err);
  }
  const FileId data = IdOfPath(folder + "/" + kDataFileName);
  const CourseImport plan = PlanCourseImport(csv, source);
  if (!plan.problems.empty()) {
    for (const auto& p : plan.problems) err << p << "\n";
    err << kToolName << ": " << plan.problems.size() << (plan.problems.size() == 1 ? " problem" : " problems")
        << " found; nothing was written\n";
    return 1;
  }
  const char* courseFile = home ? kHomeCourseFile : kAwayCourseFile;
  const CourseStats course = ReadCourseFile(folder + "/" + courseFile);
  // Differences from the course file's par are only warnings and do not stop the import; a dry run
  // shows them too.
  for (const std::string& d : ParDifferences(plan.holes, course, courseFile)) err << kToolName << ": " << d << "\n";
  const std::string what = "the holes of the " + CourseWord(home) + " course: " + plan.summary;
  if (dryRun) {
    out << what << " (a dry run: nothing was written)\n";
    return 0;
  }
  // Reached only when hold is set, the dry run having returned above. The check is repeated after
  // the backup, right before the write, and old backups are pruned only once the new file is in
  // place.
  hold->Check(data);
  const std::string backup = BackupBeforeChange(folder, clock);
  hold->Check(data);
  WriteCourseHoles(folder, home, plan.holes, course.Name());
  PruneAfterChange(folder, clock);
  out << HolesFileName(home) << " holds " << what << "; the league before it is in the backup " << backup << "\n";
  return 0;
}

void CheckCourseHoles(const std::string& folder, std::vector<std::string>& out) {
  for (const bool home : {true, false}) {
    CourseHoles holes;
    try {
      holes = ReadCourseHoles(folder, home);
    } catch (const FileError& e) {
      // An unreadable file becomes a line of the report, so the other course is still checked.
      out.push_back(e.what());
      continue;
    }
    if (holes.Empty()) continue;
    // A course file that cannot be read is named by its own check.
    const char* courseFile = home ? kHomeCourseFile : kAwayCourseFile;
    CourseStats course;
    try {
      course = ReadCourseFile(folder + "/" + courseFile);
    } catch (const FileError&) {
      continue;
    }
    for (const std::string& d : ParDifferences(holes, course, courseFile))
      out.push_back(std::string(HolesFileName(home)) + ": " + d);
  }
}

}  // namespace fairlog::cli
