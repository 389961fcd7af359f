#pragma once
// An export's table as a spreadsheet file (.xlsx): one sheet, a bold header
// row that stays in view, text cells for text (so that a key 007, 1E2,
// MAR-1 or =A1 stays as typed), numbers as numbers, and for each date column
// a real date (empty for none) followed by a column "<name>_stored" with the
// number as the league stores it. The sheet's XML is written here, in one
// pass over the rows; libzip packs it (cli/zip_archive.h).
#include <string>

#include "cli/export.h"

namespace fairlog::cli {

// The name of the column that follows a date column with its stored number.
inline constexpr const char* kStoredDateSuffix = "_stored";

// The bytes of the whole file. Throws Failure.
std::string TableXlsx(const Table& table, const std::string& sheetName);

}  // namespace fairlog::cli
