/*
 * Turns a table into the bytes of a one-sheet .xlsx workbook, held wholly in memory. TableXlsx
 * first looks through the table for date columns, since these shift the sheet columns after them,
 * then has a SheetWriter append the header and the rows as XML. That one pass also gathers the
 * shared strings and the column widths, so the sheet and string parts may be asked for only once
 * the last row is written. The fixed parts name and link each other by path and id, and ZipParts
 * packs the lot.
 */
#include "cli/xlsx_table.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "cli/league_access.h"
#include "cli/zip_archive.h"

namespace fairlog::cli {
namespace {

constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves both as the namespace of r:id and, with a suffix such as "/worksheet", as the type of a
// relationship.
constexpr const char* kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelations = "http://schemas.openxmlformats.org/package/2006/relationships";

// The cell formats of styles.xml, by their index there.
enum Style { kPlain = 0, kHeader = 1, kTextStyle = 2, kDateStyle = 3 };

// Text for XML: & < > " as entities; a control character, which XML cannot
// hold, and an underscore that would read as the start of one, in the
// spreadsheet's own escape _xHHHH_.
void AppendEscaped(std::string& out, std::string_view text) {
  auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '"': out += "&quot;"; continue;
      default: break;
    }
    const auto code = static_cast<unsigned char>(c);
    // Tab and newline go out as they are. A carriage return is escaped, as an XML parser would
    // turn it into a newline. Byte 0x0B becomes _x000B_; bytes from 0x80 up pass through, which
    // keeps UTF-8 whole.
    if ((code < 0x20 && c != '\t' && c != '\n') || code == 0x7F) {
      static const char digits[] = "0123456789ABCDEF";
      out += "_x00";
      out += digits[code >> 4];
      out += digits[code & 15];
      out += '_';
    } else if (c == '_' && i + 6 < text.size() && text[i + 1] == 'x' && isHex(text[i + 2]) && isHex(text[i + 3]) &&
               isHex(text[i + 4]) && isHex(text[i + 5]) && text[i + 6] == '_') {
      // 5F is the underscore's own code, so the literal text _x0041_ goes out as _x005F_x0041_ and
      // reads back as typed, not as the letter A. The rest of the text follows in the next turns
      // of the loop.
      out += "_x005F_";
    } else {
      out += c;
    }
  }
}

std::string Escaped(std::string_view text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

// "A", "B", ... "Z", "AA" for the column from 0.
void AppendColumnName(std::string& out, std::size_t column) {
  char name[8];
  int n = 0;
  // There is no zero digit here, hence the c - 1 in both places. Column 27 gives c = 28: 27 % 26 =
  // 1 is B, then c = 1 is A, and the letters, found last first, are turned round to AB.
  for (std::size_t c = column + 1; c > 0; c = (c - 1) / 26) name[n++] = static_cast<char>('A' + (c - 1) % 26);
  while (n > 0) out += name[--n];
}

void AppendNumber(std::string& out, std::size_t n) {
  // Room for the 20 digits of a 64-bit number. to_chars writes no closing zero, so the end comes
  // from r.ptr.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, r.ptr);
}

// The day as a spreadsheet's serial number: days from 1899-12-30.
long long Serial(const CalendarDay& d) {
  using namespace std::chrono;
  // The variable day hides the type of the same name from its own initializer on, so the type is
  // spelled out as std::chrono::day here and below. Row calls this only for a day that is Known().
  const sys_days day = year_month_day{year{d.year}, month{static_cast<unsigned>(d.month)},
                                      std::chrono::day{static_cast<unsigned>(d.day)}};
  // Counted from this day, 1900-03-01 is 61 and 1970-01-01 is 25569, as spreadsheets number them.
  const sys_days epoch = year_month_day{year{1899}, month{12}, std::chrono::day{30}};
  return (day - epoch).count();
}

// The number a cell's text stands for, when it is a finite one.
std::optional<double> FiniteNumber(const std::string& text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12 " or "1,5" is no number. Empty text and an overflow
  // such as 1e999 fail through ec; "inf" and "nan" do parse and are turned away by isfinite.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::size_t Characters(const std::string& utf8) {
  // Counts the bytes that do not continue a UTF-8 sequence, that is code points: a two-byte é
  // counts as one.
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Which columns of the table hold a date in some row: each becomes two
// columns of the sheet.
std::vector<bool> DateColumns(const Table& t) {
  // One date in one row is enough to split the column for the whole sheet. Cells past the last
  // named column are not looked at.
  std::vector<bool> dates(t.columns.size(), false);
  for (const auto& row : t.rows)
    for (std::size_t i = 0; i < row.size() && i < dates.size(); ++i)
      if (row[i].kind == Cell::Kind::Date) dates[i] = true;
  return dates;
}

// The sheet's rows as XML, the strings they share and the widths of the
// columns, made in one pass.
class SheetWriter {
 public:
  explicit SheetWriter(const Table& t) : dateColumns_(DateColumns(t)) {
    // A rough guess of 32 bytes a cell, to spare regrowth; the string still grows when it is too
    // small.
    data_.reserve(64 + t.rows.size() * t.columns.size() * 32);
  }

  // Sets the sheet columns that Row must keep to: with names Name, Due and Score, and dates in
  // Due, Name is A, Due is B and C, Score is D.
  void Header(const Table& t) {
    StartRow(1);
    std::size_t col = 0;
    for (std::size_t i = 0; i < t.columns.size(); ++i) {
      Text(1, col++, t.columns[i], kHeader);
      if (IsDateColumn(i)) Text(1, col++, t.columns[i] + kStoredDateSuffix, kHeader);
    }
    EndRow();
  }

  // r is the sheet's own row number, from 1, and rows must come in rising order, as they are
  // appended as they arrive. A null cell is left out of the XML but still takes its column.
  void Row(std::size_t r, const std::vector<Cell>& row) {
    StartRow(r);
    std::size_t col = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const Cell& c = row[i];
      switch (c.kind) {
        case Cell::Kind::Null: ++col; break;
        case Cell::Kind::Text: Text(r, col++, c.text, kTextStyle); break;
        case Cell::Kind::Number: Number(r, col++, c.text); break;
        case Cell::Kind::Date:
          // Without a known day the date column stays empty, while the stored text still goes in
          // the column beside it.
          if (c.day.Known()) {
            char buf[24];
            const auto end = std::to_chars(buf, buf + sizeof buf, Serial(c.day)).ptr;
            Value(r, col, std::string_view(buf, static_cast<std::size_t>(end - buf)), kDateStyle);
            // The width of yyyy-mm-dd as shown, not of the serial number's digits.
            Widen(col, 10);
          }
          ++col;
          Number(r, col++, c.text);
          break;
      }
      // Another kind of cell in a date column has moved on by one; the second step skips the
      // stored-date column, so that later cells stay under their headers.
      if (IsDateColumn(i) && c.kind != Cell::Kind::Date) ++col;
    }
    EndRow();
  }

  // rows counts the header too. With 3 columns and 5 rows the dimension is A1:C5; with no columns
  // it is A1 alone, and the cols element, which may not be empty, is left out.
  std::string Worksheet(std::size_t rows) const {
    std::string out = kXmlHead;
    out += std::string("<worksheet xmlns=\"") + kMain + "\" xmlns:r=\"" + kRelations + "\">";
    out += "<dimension ref=\"A1";
    if (!widths_.empty()) {
      out += ':';
      AppendColumnName(out, widths_.size() - 1);
      AppendNumber(out, rows);
    }
    out += "\"/>";
    // The header row stays in view.
    out +=
        "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"><pane ySplit=\"1\" topLeftCell=\"A2\" "
        "activePane=\"bottomLeft\" state=\"frozen\"/><selection pane=\"bottomLeft\" activeCell=\"A2\" "
        "sqref=\"A2\"/></sheetView></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    if (!widths_.empty()) {
      out += "<cols>";
      for (std::size_t col = 0; col < widths_.size(); ++col) {
        // Wide enough for what the column holds, within reason, in the
        // width unit of the sheet (a digit of the default font, 7 pixels,
        // and 5 pixels of padding).
        const double characters = std::clamp(static_cast<double>(widths_[col]) + 2, 6.0, 40.0);
        // Rounded down to a 256th of a unit. A date column holds 10 characters, so 12 with the
        // margin: (12 * 7 + 5) / 7 = 12.714, written as 12.7109375.
        const double width = std::floor((characters * 7 + 5) / 7 * 256) / 256;
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, width).ptr;
        out += "<col min=\"";
        AppendNumber(out, col + 1);
        out += "\" max=\"";
        AppendNumber(out, col + 1);
        out += "\" width=\"";
        out.append(buf, end);
        out += "\" customWidth=\"1\"/>";
      }
      out += "</cols>";
    }
    out += "<sheetData>";
    out += data_;
    out +=
        "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
        "footer=\"0.3\"/></worksheet>\n";
    return out;
  }

  // The position of a string in this list is the index its cells hold, so the order must be that
  // of first use. A text found in three cells adds 3 to count and 1 to uniqueCount.
  std::string SharedStrings() const {
    std::string out = kXmlHead;
    out += std::string("<sst xmlns=\"") + kMain + "\" count=\"";
    AppendNumber(out, stringCells_);
    out += "\" uniqueCount=\"";
    AppendNumber(out, strings_.size());
    out += "\">";
    for (const std::string* s : stringOrder_) {
      // Without xml:space a spreadsheet may drop the spaces at the ends of the text.
      const bool keepBlanks = !s->empty() && (s->front() == ' ' || s->back() == ' ');
      out += keepBlanks ? "<si><t xml:space=\"preserve\">" : "<si><t>";
      AppendEscaped(out, *s);
      out += "</t></si>";
    }
    out += "</sst>\n";
    return out;
  }

 private:
  // The bounds check is for rows with more cells than the table has columns.
  bool IsDateColumn(std::size_t i) const { return i < dateColumns_.size() && dateColumns_[i]; }

  void StartRow(std::size_t r) {
    data_ += "<row r=\"";
    AppendNumber(data_, r);
    data_ += "\">";
  }
  void EndRow() { data_ += "</row>"; }

  // Leaves the v element open: the caller writes the value and closes both v and c. A cell without
  // s has format 0, and one without t holds a number.
  void StartCell(std::size_t r, std::size_t col, int style, const char* type) {
    data_ += "<c r=\"";
    AppendColumnName(data_, col);
    AppendNumber(data_, r);
    data_ += '"';
    if (style != kPlain) {
      data_ += " s=\"";
      AppendNumber(data_, static_cast<std::size_t>(style));
      data_ += '"';
    }
    if (type != nullptr) {
      data_ += " t=\"";
      data_ += type;
      data_ += '"';
    }
    data_ += "><v>";
  }

  // The value is not escaped; the callers pass digits made by to_chars.
  void Value(std::size_t r, std::size_t col, std::string_view value, int style, const char* type = nullptr) {
    StartCell(r, col, style, type);
    data_ += value;
    data_ += "</v></c>";
  }

  void Text(std::size_t r, std::size_t col, const std::string& text, int style) {
    Widen(col, Characters(text));
    // Empty text makes no cell, but Widen has already counted the column, so a column with an
    // empty name still gets a width.
    if (text.empty()) return;
    // The size is taken before the insertion, so a new text gets the next index from 0, and a
    // known one keeps its own: Ann, Bob, Ann give 0, 1, 0.
    const auto [at, fresh] = strings_.try_emplace(text, strings_.size());
    if (fresh) stringOrder_.push_back(&at->first);
    ++stringCells_;
    StartCell(r, col, style, "s");
    AppendNumber(data_, at->second);
    data_ += "</v></c>";
  }

  // A number from its text, written as the shortest form that reads back
  // as the same double ("5.0" of a template as 5); one that is no finite
  // number (inf) is kept as its text rather than lost.
  void Number(std::size_t r, std::size_t col, const std::string& text) {
    const auto value = FiniteNumber(text);
    // Text does its own widening. An empty number text also goes this way and so leaves the cell
    // out.
    if (!value) return Text(r, col, text, kTextStyle);
    Widen(col, text.size());
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, *value).ptr;
    Value(r, col, std::string_view(buf, static_cast<std::size_t>(end - buf)), kPlain);
  }

  void Widen(std::size_t col, std::size_t width) {
    // Columns passed over on the way get width 0 until something is written in them.
    if (widths_.size() <= col) widths_.resize(col + 1u, 0);
    widths_[col] = std::max(widths_[col], width);
  }

  std::vector<bool> dateColumns_;
  // One entry for each sheet column, not table column, in characters; its size is also taken as
  // the number of columns in the sheet.
  std::vector<std::size_t> widths_;
  std::string data_;
  std::unordered_map<std::string, std::size_t> strings_;
  // Points at the keys of strings_, which stay in place when the map rehashes. A copy of the
  // writer would still point into the first one's map.
  std::vector<const std::string*> stringOrder_;
  std::size_t stringCells_ = 0;
};

// The part names here must match the paths given to ZipParts in TableXlsx. The rels default covers
// both relationship files.
std::string ContentTypes() {
  return std::string(kXmlHead) +
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
         "<Override PartName=\"/xl/styles.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
         "<Override PartName=\"/xl/sharedStrings.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
         "</Types>\n";
}

// Where a reader starts: it leads from the package root to the workbook.
std::string PackageRelations() {
  return std::string(kXmlHead) + "<Relationships xmlns=\"" + kPackageRelations +
         "\"><Relationship Id=\"rId1\" Type=\"" + kRelations + "/officeDocument\" Target=\"xl/workbook.xml\"/>" +
         "</Relationships>\n";
}

// Targets are relative to xl/, the workbook's folder. rId1 is the id by which Workbook names its
// sheet, so the two must change together.
std::string WorkbookRelations() {
  return std::string(kXmlHead) + "<Relationships xmlns=\"" + kPackageRelations + "\">" +
         "<Relationship Id=\"rId1\" Type=\"" + kRelations + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>" +
         "<Relationship Id=\"rId2\" Type=\"" + kRelations + "/styles\" Target=\"styles.xml\"/>" +
         "<Relationship Id=\"rId3\" Type=\"" + kRelations + "/sharedStrings\" Target=\"sharedStrings.xml\"/>" +
         "</Relationships>\n";
}

// The name lands inside an attribute, which is why the escaping of the double quote matters.
std::string Workbook(const std::string& sheetName) {
  return std::string(kXmlHead) + "<workbook xmlns=\"" + kMain + "\" xmlns:r=\"" + kRelations + "\">" +
         "<bookViews><workbookView/></bookViews><sheets><sheet name=\"" + Escaped(sheetName) +
         "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>\n";
}

// The four cell formats of Style: plain, the bold header, text ("@", so
// that a cell edited stays text), and the date as yyyy-mm-dd.
std::string Styles() {
  // The order of the xf entries in cellXfs must be that of the Style enum, since cells refer to
  // them by position. The date entry uses the format declared as 164; the backslashes make its
  // hyphens literal.
  return std::string(kXmlHead) + "<styleSheet xmlns=\"" + kMain + "\">" +
         "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/></numFmts>"
         "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
         "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
         "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
         "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
         "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
         "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
         "<cellXfs count=\"4\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
         "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
         "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
         "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
         "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
         "</styleSheet>\n";
}

}  // namespace

std::string TableXlsx(const Table& table, const std::string& sheetName) {
  SheetWriter writer(table);
  writer.Header(table);
  // Row 1 is the header, so table row 0 becomes sheet row 2.
  for (std::size_t r = 0; r < table.rows.size(); ++r) writer.Row(r + 2, table.rows[r]);
  try {
    // Both writer calls come after the last Row, when the strings, widths and cells are complete.
    // The + 1 counts the header row.
    return ZipParts({{"[Content_Types].xml", ContentTypes()},
                     {"_rels/.rels", PackageRelations()},
                     {"xl/workbook.xml", Workbook(sheetName)},
                     {"xl/_rels/workbook.xml.rels", WorkbookRelations()},
                     {"xl/styles.xml", Styles()},
                     {"xl/sharedStrings.xml", writer.SharedStrings()},
                     {"xl/worksheets/sheet1.xml", writer.Worksheet(table.rows.size() + 1)}});
  } catch (const ZipError& e) {
    // Only a ZipError is reworded as a Failure; other exceptions pass through unchanged.
    throw Failure(std::string("the spreadsheet cannot be made: ") + e.what());
  }
}

}  // namespace fairlog::cli
