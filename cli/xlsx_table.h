#pragma once
// An export's table as a spreadsheet file (.xlsx), made with libxlsxwriter:
// one sheet, a bold header row that stays in view, text cells for text
// (so that a key 007, 1E2, MAR-1 or =A1 stays as typed), numbers as
// numbers, and for each date column a real date (empty for none) followed
// by a column "<name>_stored" with the number as the league stores it.
#include <string>

#include "cli/export.h"

namespace fairlog::cli {

// The bytes of the whole file. libxlsxwriter writes only to a named file, so
// the workbook is made in a temporary file that is read back and removed.
// Throws Failure.
std::string TableXlsx(const Table& table, const std::string& sheetName);

}  // namespace fairlog::cli
