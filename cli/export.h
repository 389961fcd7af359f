#pragma once
// What `fairlog export` writes: the golfers, their scores, and the handicap
// list, as tables that become CSV, JSON or (the handicaps) a web page. Every
// number comes from the code of the programs' screens and printouts.
#include <string>
#include <vector>

#include "data/golfer_record.h"
#include "system/clock.h"

namespace fairlog::cli {

struct Cell {
  enum class Kind { Text, Number, Null };
  Kind kind = Kind::Null;
  std::string text;  // a number's text as CSV shows it ("9.6", "113", "inf")
};

struct Table {
  std::vector<std::string> columns;
  std::vector<std::vector<Cell>> rows;
};

// Every record of the folder's data file, read only, in record order (none
// when there is no data file).
std::vector<GolferRecord> ReadLeague(const std::string& folder);

// In record order, so that an import of the export makes the same file.
Table GolfersTable(const std::string& folder);
// In record order, one row for every slot that is not all zeros, slot 1 the
// newest.
Table ScoresTable(const std::string& folder);
// In the order of the ascending list, with the groups of the group list.
Table HandicapsTable(const std::string& folder);

// RFC 4180, CR LF, a header row.
std::string TableCsv(const Table& table);
// An array of objects; numbers as numbers, NaN and infinities as null.
std::string TableJson(const Table& table);
// The standalone page of the handicap list: the league's title from
// Configur.Dat (else "Handicap list"), the date as on the handicap cards, the
// ascending list and the four groups.
std::string HandicapPage(const Table& handicaps, const std::string& folder, const DateTime& today);

}  // namespace fairlog::cli
