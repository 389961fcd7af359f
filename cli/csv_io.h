#pragma once
// CSV as a spreadsheet writes and reads it: RFC 4180 with CR LF on the way
// out; on the way in, whatever libcsv reads, with the physical line each row
// starts on, for messages.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace fairlog::cli {

// One field, in double quotes (inner quotes doubled) when it holds a comma,
// a quote, a CR or an LF.
std::string CsvField(std::string_view text);
// The fields joined by commas and ended by CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

// A value of a text column as the CSV holds it: one that starts with "=",
// "+", "-", "@", a tab, a CR or an apostrophe gets a leading apostrophe, so
// that a spreadsheet opening the file takes it as text, never as a formula
// or a number. FromCsvText takes one leading apostrophe off again, so that
// a round trip is exact; number columns are never touched.
std::string CsvTextValue(std::string_view text);
std::string_view FromCsvText(std::string_view field);

struct CsvRow {
  int line = 0;  // where the row starts; the header is line 1
  std::vector<std::string> fields;
  // A spreadsheet's row: which fields come from a cell that held a number
  // (the rest were text); empty for a CSV row, where that is not known.
  std::vector<bool> fromNumbers;
};

// The file cannot be read as CSV at all (a quote left open, a quote inside
// an unquoted field); what() names the line.
struct CsvError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Every row of the bytes, a UTF-8 byte-order mark before the first dropped.
// Blanks around fields are kept (they are data); empty lines hold no row.
std::vector<CsvRow> ReadCsv(std::string_view bytes);

}  // namespace fairlog::cli
