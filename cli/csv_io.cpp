/*
 * Turns fields into CSV lines and CSV bytes into rows. For reading, libcsv calls back with each
 * field and row end, and the callbacks collect them in a Reading passed through the data pointer,
 * while ReadCsv itself counts lines. The apostrophe guard is left to the callers of CsvLine and
 * ReadCsv.
 */
#include "cli/csv_io.h"

#include <csv.h>

namespace fairlog::cli {

std::string CsvField(std::string_view text) {
  // Plain text passes unchanged; a"b becomes "a""b" with the outer quotes included.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvTextValue(std::string_view text) {
  if (!text.empty() && std::string_view("=+-@\t\r'").find(text.front()) != std::string_view::npos)
    return "'" + std::string(text);
  return std::string(text);
}

std::string_view FromCsvText(std::string_view field) {
  if (field.starts_with('\'')) field.remove_prefix(1);
  return field;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line + "\r\n";
}

namespace {

// inRow is true from a row's first byte that is no line break until OnRowEnd, so the starting line
// is noted once per row.
struct Reading {
  std::vector<CsvRow> rows;
  CsvRow row;
  bool inRow = false;
};

void OnField(void* field, std::size_t size, void* data) {
  auto* r = static_cast<Reading*>(data);
  r->row.fields.emplace_back(static_cast<const char*>(field), size);
}

// Also called from csv_fini, for a last row without a line break.
void OnRowEnd(int, void* data) {
  auto* r = static_cast<Reading*>(data);
  r->rows.push_back(std::move(r->row));
  r->row = CsvRow{};
  r->inRow = false;
}

// Blanks and tabs are field data here, not padding to drop.
int NoSpace(unsigned char) { return 0; }

// Owns the buffer libcsv allocates, so it cannot be copied: two destructors would free it twice.
struct Parser {
  csv_parser p{};
  Parser() {
    if (csv_init(&p, CSV_STRICT | CSV_STRICT_FINI) != 0) throw CsvError("the CSV reader cannot start");
    csv_set_space_func(&p, NoSpace);
  }
  ~Parser() { csv_free(&p); }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
};

}  // namespace

std::vector<CsvRow> ReadCsv(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  Parser parser;
  Reading reading;
  int line = 1;
  // Fed a byte at a time, so that the line a row starts on is known (a
  // quoted field may run over several lines).
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (!reading.inRow && c != '\r' && c != '\n') {
      reading.inRow = true;
      reading.row.line = line;
    }
    if (csv_parse(&parser.p, &c, 1, OnField, OnRowEnd, &reading) != 1)
      throw CsvError("line " + std::to_string(line) + ": " + csv_strerror(csv_error(&parser.p)));
    // CR LF counts once, at the LF; a CR alone counts itself. After "a\r\nb" the line is 2.
    if (c == '\n' || (c == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) ++line;
  }
  if (csv_fini(&parser.p, OnField, OnRowEnd, &reading) != 0)
    throw CsvError("line " + std::to_string(reading.row.line) + ": a quoted field is not closed");
  return reading.rows;
}

}  // namespace fairlog::cli
