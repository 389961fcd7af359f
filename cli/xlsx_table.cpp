/*
 * Builds an Excel workbook from a Table and returns it as bytes. libxlsxwriter writes to a named
 * file, so the workbook goes to a temporary one, which is read back after workbook_close has
 * completed it and is removed on leaving TableXlsx. SheetWriter puts the header in row 0 and the
 * data below it, noting the widest text of each column as it goes; Widths must therefore come
 * last.
 */
#include "cli/xlsx_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>
#include <xlsxwriter.h>

#include "cli/league_access.h"
#include "system/files.h"

namespace fairlog::cli {
namespace {

// The temporary file of one workbook, removed whatever happens.
class TemporaryFile {
 public:
  TemporaryFile() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "fairlog-XXXXXX.xlsx").string();
    if (ec) pattern = "/tmp/fairlog-XXXXXX.xlsx";
    // The 5 is the length of ".xlsx", which mkstemps keeps while it replaces the six X before it.
    // The file is created at once, so the name is taken; only the name is needed afterwards.
    const int fd = ::mkstemps(pattern.data(), 5);
    if (fd < 0) throw Failure(DescribeError("a temporary file for the spreadsheet", errno));
    ::close(fd);
    path_ = pattern;
  }
  ~TemporaryFile() { ::unlink(path_.c_str()); }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

struct Formats {
  lxw_format* header;
  lxw_format* text;
  lxw_format* date;
};

// Counts the bytes that do not continue a UTF-8 character (10xxxxxx), so "é", stored as C3 A9,
// counts as 1 and does not widen its column twice.
std::size_t Characters(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

class SheetWriter {
 public:
  SheetWriter(lxw_worksheet* sheet, const Formats& formats) : sheet_(sheet), f_(formats) {}

  void Header(const Table& t) {
    lxw_col_t col = 0;
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
      Text(0, col++, t.columns[i], f_.header);
      // A column holding a date in some row takes two sheet columns, the date and the stored
      // value. With a date in table column 1 of three, the sheet columns are 0, 1 and 2 for the
      // pair, then 3.
      if (IsDateColumn(t, i)) Text(0, col++, t.columns[i] + "_stored", f_.header);
    }
  }

  void Row(lxw_row_t r, const Table& t, const std::vector<Cell>& row) {
    lxw_col_t col = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const Cell& c = row[i];
      switch (c.kind) {
        case Cell::Kind::Null: ++col; break;
        case Cell::Kind::Text: Text(r, col++, c.text, f_.text); break;
        case Cell::Kind::Number: Number(r, col++, c.text); break;
        case Cell::Kind::Date:
          // An unknown day leaves the date cell blank, but the stored value is still written
          // beside it.
          if (c.day.Known()) {
            lxw_datetime d{c.day.year, c.day.month, c.day.day, 0, 0, 0};
            Check(worksheet_write_datetime(sheet_, r, col, &d, f_.date));
          }
          ++col;
          Number(r, col++, c.text);
          break;
      }
      // A cell that is no date moved on by one column only; the second step keeps the cells after
      // it under their headers.
      if (IsDateColumn(t, i) && c.kind != Cell::Kind::Date) ++col;
    }
  }

  // Wide enough for what each column holds, within reason.
  void Widths() {
    for (lxw_col_t col = 0; col < widths_.size(); ++col)
      Check(worksheet_set_column(sheet_, col, col, std::clamp(static_cast<double>(widths_[col]) + 2, 6.0, 40.0),
                                 nullptr));
  }

 private:
  // Looks at the whole table rather than one row, so Header and Row reach the same answer for a
  // column and stay aligned.
  static bool IsDateColumn(const Table& t, std::size_t i) {
    return std::any_of(t.rows.begin(), t.rows.end(),
                       [&](const auto& row) { return i < row.size() && row[i].kind == Cell::Kind::Date; });
  }

  void Text(lxw_row_t r, lxw_col_t col, const std::string& text, lxw_format* format) {
    Widen(col, Characters(text));
    if (!text.empty()) Check(worksheet_write_string(sheet_, r, col, text.c_str(), format));
  }

  // A number from its text; one that is no finite number (inf) is kept as
  // its text rather than lost.
  void Number(lxw_row_t r, lxw_col_t col, const std::string& text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be read as a number, so "12x" stays text. The finite test is needed as
    // well, because from_chars accepts "inf" and "nan".
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
      return Text(r, col, text, f_.text);
    Widen(col, text.size());
    Check(worksheet_write_number(sheet_, r, col, value, nullptr));
  }

  void Widen(lxw_col_t col, std::size_t width) {
    // Columns can be skipped by empty cells, so the list grows to the column asked for, with 0 for
    // those between.
    if (widths_.size() <= col) widths_.resize(col + 1u, 0);
    widths_[col] = std::max(widths_[col], width);
  }

  static void Check(lxw_error e) {
    if (e != LXW_NO_ERROR) throw Failure(std::string("the spreadsheet cannot be made: ") + lxw_strerror(e));
  }

  lxw_worksheet* sheet_;
  Formats f_;
  std::vector<std::size_t> widths_;
};

}  // namespace

std::string TableXlsx(const Table& table, const std::string& sheetName) {
  TemporaryFile file;
  lxw_workbook* book = workbook_new(file.Path().c_str());
  if (book == nullptr) throw Failure("the spreadsheet cannot be made: libxlsxwriter cannot start a workbook");
  {
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.c_str());
    Formats formats{workbook_add_format(book), workbook_add_format(book), workbook_add_format(book)};
    if (sheet == nullptr || !formats.header || !formats.text || !formats.date) {
      // Closing is also what frees the workbook, so each way out of here after workbook_new has to
      // close it once.
      workbook_close(book);
      throw Failure("the spreadsheet cannot be made: libxlsxwriter cannot add its sheet");
    }
    format_set_bold(formats.header);
    format_set_num_format(formats.text, "@");  // text stays text when edited
    format_set_num_format(formats.date, "yyyy-mm-dd");
    SheetWriter writer(sheet, formats);
    try {
      writer.Header(table);
      for (std::size_t r = 0; r < table.rows.size(); ++r)
        writer.Row(static_cast<lxw_row_t>(r + 1), table, table.rows[r]);
      writer.Widths();
    } catch (...) {
      // Frees the workbook and passes the first error on; what closing returns no longer matters,
      // as the file is discarded.
      workbook_close(book);
      throw;
    }
    worksheet_freeze_panes(sheet, 1, 0);
  }
  // The file is written on closing, so a full disk, for example, shows up here and not at the
  // single cells.
  if (const lxw_error e = workbook_close(book); e != LXW_NO_ERROR)
    throw Failure(std::string("the spreadsheet cannot be made: ") + lxw_strerror(e));
  const FileContents bytes = ReadWholeFile(file.Path());
  if (!bytes.found || bytes.bytes.empty()) throw Failure("the spreadsheet cannot be made: its file is gone");
  return bytes.bytes;
}

}  // namespace fairlog::cli
