#pragma once
// What `fairlog export` writes: the golfers, their scores, and the handicap
// list, as tables that become CSV, JSON or (the handicaps) a web page. Every
// number comes from the code of the programs' screens and printouts.
#include <string>
#include <vector>

#include "records/score_date.h"
#include "system/clock.h"

namespace fairlog::cli {

using fairlog::CalendarDay;
using fairlog::StoredDateDay;

struct Cell {
  // A Date is the stored number (its text, as CSV and JSON show it) with the
  // day it stands for, which a spreadsheet gets as a real date.
  enum class Kind { Text, Number, Null, Date };
  Cell() = default;
  Cell(Kind k, std::string t, CalendarDay d = {}) : kind(k), text(std::move(t)), day(d) {}
  Kind kind = Kind::Null;
  std::string text;  // a number's text as CSV shows it ("9.6", "113", "inf")
  CalendarDay day;
};

struct Table {
  std::vector<std::string> columns;
  std::vector<std::vector<Cell>> rows;
};

// In record order, so that an import of the export makes the same file.
Table GolfersTable(const std::string& folder);
// In record order, one row for every slot that is not all zeros, slot 1 the
// newest; each date's year is the one nearest today.
Table ScoresTable(const std::string& folder, const DateTime& today);

// In the order of the ascending list, with the groups of the group list.
Table HandicapsTable(const std::string& folder);
// Every golfer's handicap record (handicap/scoring_record.h), in record
// order: a row for each of his latest scores and for each of the scores most
// recently replaced, with his index, his low index and the caps applied.
Table ScoringRecordTable(const std::string& folder, const DateTime& today);
// Handicap.Log, a row for each of its lines in the file's order, the
// columns of HistoryColumns(); throws Failure for a history that cannot be
// read whole (fairlog history repair mends it).
Table HistoryTable(const std::string& folder);
// The standalone page of the handicap records: for each golfer his index
// over the season as a line with his low index marked (where the rule keeps
// a history), his scores and how his index is made.
std::string ScoringRecordPage(const std::string& folder, const DateTime& today);

// RFC 4180, CR LF, a header row; a text value that a spreadsheet would take
// for a formula gets a leading apostrophe (CsvTextValue).
std::string TableCsv(const Table& table);
// An array of objects; numbers as numbers, NaN and infinities as null.
std::string TableJson(const Table& table);
// The standalone page of the handicap list: the league's title from
// Configur.Dat (else "Handicap list"), the date as on the handicap cards, the
// ascending list and the four groups.
std::string HandicapPage(const Table& handicaps, const std::string& folder, const DateTime& today);

// What the standalone pages share: the head with the style that fits a
// phone and prints, the title, and a line under it (HTML already); the end.
std::string PageStart(const std::string& title, const std::string& subline);
std::string PageEnd();
// Text for HTML: & < > " ' as entities.
std::string Escape(const std::string& text);

}  // namespace fairlog::cli
