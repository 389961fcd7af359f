#include "cli/export.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "cli/csv_io.h"
#include "cli/league_access.h"
#include "records/golfer_file.h"
#include "handicap/golfer_values.h"
#include "handicap/handicap_order.h"
#include "handicap/handicap_rule.h"
#include "records/key_index.h"
#include "records/league_files.h"
#include "records/schedule_config.h"
#include "text/cp437.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog::cli {
namespace {

Cell Text(const std::string& cp437) { return {Cell::Kind::Text, TrimRight(Cp437ToUtf8(cp437))}; }
Cell Whole(long long n) { return {Cell::Kind::Number, std::to_string(n)}; }

// An index in a template of the screens or lists, without the padding and
// without the "%" of a value too wide; NaN shows as nothing.
Cell Index(float value, const char* pattern) {
  if (std::isnan(value)) return {};
  std::string shown = Trim(Template(pattern, value));
  if (shown.starts_with("%")) shown.erase(0, 1);
  return {Cell::Kind::Number, shown};
}

// A course handicap at its full value, as a whole number: the free form of
// the roster and the cards without its blanks and the "%" of a value too wide.
Cell CourseHandicapCell(double value) {
  if (std::isnan(value)) return {};
  std::string shown = Trim(FreeWhole(value));
  if (shown.starts_with("%")) shown.erase(0, 1);
  return {Cell::Kind::Number, shown};
}

Cell Single(float value) { return {Cell::Kind::Number, ShortestSingle(value)}; }

Cell Tee(char tee) { return Text(std::string(1, tee)); }

struct NoProgress : BuildObserver {};

bool AllZeroBytes(const ScoreEntry& e) {
  const ScoreEntry zero{};
  return e.date == 0 && e.score == 0 && std::memcmp(&e.courseRating, &zero.courseRating, sizeof(float)) == 0 &&
         std::memcmp(&e.slope, &zero.slope, sizeof(float)) == 0;
}

}  // namespace

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {

nlohmann::ordered_json JsonValue(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::Null: return nullptr;
    case Cell::Kind::Text: return cell.text;
    case Cell::Kind::Number:
    case Cell::Kind::Date: break;
  }
  const char* first = cell.text.data();
  const char* last = first + cell.text.size();
  long long whole = 0;
  if (auto r = std::from_chars(first, last, whole); r.ec == std::errc() && r.ptr == last) return whole;
  // From the shortest text, so that a single's 5.3 is 5.3 and not the
  // double nearest to the single.
  double real = 0;
  if (auto r = std::from_chars(first, last, real); r.ec == std::errc() && r.ptr == last && std::isfinite(real))
    return real;
  return nullptr;
}

}  // namespace

namespace {

// Under the current rule both course handicaps and both playing handicaps,
// the cells of a golfer without an index empty; under the league's rule the
// two course handicaps.
void AddHandicapColumns(Table& t, const HandicapRule& rule) {
  t.columns.insert(t.columns.end(), {"home_course_handicap", "away_course_handicap"});
  if (rule.IsCurrent()) t.columns.insert(t.columns.end(), {"home_playing_handicap", "away_playing_handicap"});
}

void AddHandicapCells(std::vector<Cell>& row, const HandicapRule& rule, const GolferValues& v) {
  auto cell = [&](double value) { return v.hasIndex ? CourseHandicapCell(value) : Cell{}; };
  if (!rule.IsCurrent()) {
    row.insert(row.end(), {cell(v.homeCourseHandicap), cell(v.awayCourseHandicap)});
    return;
  }
  row.insert(row.end(), {cell(v.homeCourse), cell(v.awayCourse), cell(v.homePlaying), cell(v.awayPlaying)});
}

Cell IndexCell(const GolferValues& v, const char* pattern) { return v.hasIndex ? Index(v.index, pattern) : Cell{}; }

}  // namespace

Table GolfersTable(const std::string& folder) {
  Table t{{"key", "entry_date", "last_name", "first_name", "street", "city_state_zip", "phone", "tee", "score_count",
           "index"},
          {}};
  const HandicapRule rule = ReadHandicapRule(folder);
  AddHandicapColumns(t, rule);
  const CourseFiles courses = ReadCourseFiles(folder);
  for (const GolferRecord& g : ReadLeagueRecords(folder)) {
    const GolferValues v = ComputeGolferValues(g, courses, rule);
    t.rows.push_back({Text(g.keyName), Text(g.entryDate), Text(g.lastName), Text(g.firstName), Text(g.street),
                      Text(g.cityStateZip), Text(g.phone), Tee(g.teeType), Whole(g.ScoreCount()),
                      IndexCell(v, "##.#")});
    AddHandicapCells(t.rows.back(), rule, v);
  }
  return t;
}

Table ScoresTable(const std::string& folder, const DateTime& today) {
  Table t{{"key", "slot", "date", "score", "course_rating", "slope_rating"}, {}};
  for (const GolferRecord& g : ReadLeagueRecords(folder)) {
    for (int k = 1; k <= GolferRecord::kScoreEntries; ++k) {
      const ScoreEntry& e = g.Entry(k);
      if (AllZeroBytes(e)) continue;
      t.rows.push_back({Text(g.keyName),
                        Whole(k),
                        {Cell::Kind::Date, std::to_string(e.date), StoredDateDay(e.date, today)},
                        Whole(e.score),
                        Single(e.courseRating),
                        Single(e.slope)});
    }
  }
  return t;
}

Table HandicapsTable(const std::string& folder) {
  Table t{{"position", "group", "key", "last_name", "first_name", "index"}, {}};
  const HandicapRule rule = ReadHandicapRule(folder);
  AddHandicapColumns(t, rule);
  GolferFile file;
  HandicapOrder order;
  GolferRecord g;
  NoProgress quiet;
  BuildHandicapOrder(file, folder + "/" + kDataFileName, order, g, quiet, FileAccess::ReadOnly, rule);
  const CourseFiles courses = ReadCourseFiles(folder);
  const auto ends = GroupEnds(order.indexed);
  for (int k = 1; k <= order.count; ++k) {
    if (!LoadPosition(order, k, file, g)) continue;
    // A golfer without an index is in no group.
    const char group = static_cast<char>('A' + (k <= ends[0] ? 0 : k <= ends[1] ? 1 : k <= ends[2] ? 2 : 3));
    const Cell groupCell = k <= order.indexed ? Cell{Cell::Kind::Text, std::string(1, group)} : Cell{};
    const GolferValues v = ComputeGolferValues(g, courses, rule);
    // The index as the handicap lists print it.
    t.rows.push_back(
        {Whole(k), groupCell, Text(g.keyName), Text(g.lastName), Text(g.firstName), IndexCell(v, "###.##")});
    AddHandicapCells(t.rows.back(), rule, v);
  }
  return t;
}

std::string TableCsv(const Table& table) {
  std::string out = CsvLine(table.columns);
  std::vector<std::string> fields;
  for (const auto& row : table.rows) {
    fields.clear();
    for (const Cell& c : row) fields.push_back(c.kind == Cell::Kind::Text ? CsvTextValue(c.text) : c.text);
    out += CsvLine(fields);
  }
  return out;
}

std::string TableJson(const Table& table) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const auto& row : table.rows) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < row.size(); ++i) object[table.columns[i]] = JsonValue(row[i]);
    rows.push_back(std::move(object));
  }
  return rows.dump(2) + "\n";
}

namespace {

constexpr const char* kPageStyle = R"(
  * { box-sizing: border-box; }
  body { margin: 0 auto; padding: 12px; max-width: 760px; font: 16px/1.4 system-ui, sans-serif; color: #111; background: #fff; }
  h1 { font-size: 1.4em; margin: 0 0 4px; overflow-wrap: anywhere; }
  h2 { font-size: 1.15em; margin: 24px 0 6px; }
  .date { margin: 0 0 12px; color: #444; }
  table { width: 100%; border-collapse: collapse; table-layout: fixed; }
  th, td { padding: 4px 4px; border-bottom: 1px solid #ccc; text-align: left; vertical-align: top; overflow-wrap: anywhere; }
  th { border-bottom: 2px solid #444; white-space: nowrap; overflow-wrap: normal; }
  .num { text-align: right; font-variant-numeric: tabular-nums; }
  col.pos { width: 3.4em; } col.hcp { width: 4em; } col.course { width: 3.6em; }
  td:first-child { white-space: nowrap; overflow-wrap: normal; }
  @media print {
    body { max-width: none; padding: 0; font-size: 11pt; }
    h2 { break-after: avoid; }
    tr { break-inside: avoid; }
    section.group { break-before: page; }
    section.group:first-of-type { break-before: auto; }
  }
)";

// Columns of a row of the handicaps table.
enum { kPosition, kGroup, kKey, kLast, kFirst, kIndex, kHome, kAway };

std::string PageTable(const Table& t, int from, int to, const char* id) {
  std::string out = std::string("<table id=\"") + id +
                    "\">\n<colgroup><col class=\"pos\"><col><col class=\"hcp\"><col class=\"course\">"
                    "<col class=\"course\"></colgroup>\n"
                    "<thead><tr><th class=\"num\">#</th><th>Name</th><th class=\"num\">Index</th>"
                    "<th class=\"num\">Home</th><th class=\"num\">Away</th></tr></thead>\n<tbody>\n";
  for (int i = from; i < to; ++i) {
    const auto& r = t.rows[static_cast<std::size_t>(i)];
    std::string name = r[kLast].text;
    if (!r[kFirst].text.empty()) name += name.empty() ? r[kFirst].text : ", " + r[kFirst].text;
    // A golfer in no group has no index yet.
    const bool noIndex = r[kGroup].kind == Cell::Kind::Null;
    auto shown = [&](int column) { return noIndex ? std::string("NH") : Escape(r[column].text); };
    out += "<tr><td class=\"num\">" + Escape(r[kPosition].text) + "</td><td>" + Escape(name) +
           "</td><td class=\"num\">" + shown(kIndex) + "</td><td class=\"num\">" + shown(kHome) +
           "</td><td class=\"num\">" + shown(kAway) + "</td></tr>\n";
  }
  return out + "</tbody>\n</table>\n";
}

}  // namespace

std::string PageStart(const std::string& title, const std::string& subline) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         Escape(title) + "</title>\n<style>" + kPageStyle + "</style>\n</head>\n<body>\n<h1>" + Escape(title) +
         "</h1>\n<p class=\"date\">" + subline + "</p>\n";
}

std::string PageEnd() { return "</body>\n</html>\n"; }

std::string HandicapPage(const Table& t, const std::string& folder, const DateTime& today) {
  const ScheduleConfig config = ReadScheduleConfig(folder + "/" + kConfigFileName);
  const std::string title =
      config.usable && !Trim(config.title).empty() ? Cp437ToUtf8(Trim(config.title)) : "Handicap list";
  const std::string date = CardDate(today);
  const int n = static_cast<int>(t.rows.size());
  std::string out =
      PageStart(title, "Date: " + date + " &middot; " + std::to_string(n) + (n == 1 ? " golfer" : " golfers")) +
      "<section>\n<h2>All handicaps, lowest first</h2>\n" + PageTable(t, 0, n, "ascending") + "</section>\n";
  // The groups hold the golfers with an index; those without one follow.
  int indexed = n;
  while (indexed > 0 && t.rows[static_cast<std::size_t>(indexed - 1)][kGroup].kind == Cell::Kind::Null) --indexed;
  const auto ends = GroupEnds(indexed);
  const int bounds[] = {0, ends[0], ends[1], ends[2], indexed};
  for (int g = 0; g < 4; ++g) {
    const std::string letter(1, static_cast<char>('A' + g));
    out += "<section class=\"group\">\n<h2>Group " + letter + "</h2>\n" +
           PageTable(t, bounds[g], bounds[g + 1], ("group-" + letter).c_str()) + "</section>\n";
  }
  if (indexed < n)
    out += "<section class=\"group\">\n<h2>No index yet</h2>\n" + PageTable(t, indexed, n, "no-index") + "</section>\n";
  return out + PageEnd();
}

}  // namespace fairlog::cli
