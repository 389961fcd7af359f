#pragma once
// The first sheet of a spreadsheet file (.xlsx) as rows of text, for an
// import to read as it reads the rows of a CSV: a text cell as its text
// (so a key 007 stays 007), a number as the shortest text that reads back
// as it (a number shown with leading zeros, format "00000", with them), a
// date as YYYY-MM-DD, a truth value as TRUE or FALSE, a formula as its last
// result. libzip opens the container, expat reads the XML.
#include <stdexcept>
#include <string_view>
#include <vector>

#include "cli/csv_io.h"

namespace fairlog::cli {

// The file cannot be read as a spreadsheet; what() says where and why.
struct XlsxError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Whether the bytes are a zip archive, as a spreadsheet file is.
bool IsZipArchive(std::string_view bytes);

// Every row of the first sheet that holds a cell with something in it; its
// line is the sheet's row number (the header row is 1), and fromNumbers
// says which of its cells held a number. A row shorter than the first one is
// filled with empty fields to its width. Throws XlsxError.
std::vector<CsvRow> ReadXlsxRows(std::string_view bytes);

}  // namespace fairlog::cli
