#include "cli/xlsx_reader.h"

#include <expat.h>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "cli/zip_archive.h"
#include "text/cp437.h"

namespace fairlog::cli {
namespace {

// What one part of the file may unpack to: far more than any league's
// export (10,000 scores make a sheet of about 3 MB), far less than memory.
constexpr std::size_t kMostPartBytes = 64u << 20;
// The cells the rows may hold in all, empty ones filled in included.
constexpr std::size_t kMostFields = 4u << 20;
// The sheet's own bounds: 16,384 columns, 1,048,576 rows.
constexpr std::size_t kMostColumns = 16384;
constexpr std::size_t kMostRows = 1048576;

// Names come from expat as "namespace<sep>local"; only the local part counts.
constexpr char kNameSeparator = '\x01';

std::string_view Local(const char* name) {
  std::string_view n(name);
  const auto at = n.rfind(kNameSeparator);
  return at == std::string_view::npos ? n : n.substr(at + 1);
}

// The attribute of that local name, when there is one.
std::optional<std::string_view> Attribute(const char** attributes, std::string_view name) {
  for (const char** a = attributes; a[0] != nullptr; a += 2)
    if (Local(a[0]) == name) return std::string_view(a[1]);
  return std::nullopt;
}

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void Start(std::string_view name, const char** attributes) = 0;
  virtual void End(std::string_view name) = 0;
  virtual void Text(std::string_view) {}
};

// What the callbacks of expat need: the handler, and the first failure of
// one of its calls, which stops the parse (no exception passes through
// expat's C code).
struct ParseState {
  XML_Parser parser;
  XmlHandler* handler;
  std::string failure;

  template <typename Call>
  static void Run(void* data, Call call) {
    auto* s = static_cast<ParseState*>(data);
    if (!s->failure.empty()) return;  // stopped: the calls still due are let go
    try {
      call(*s->handler);
    } catch (const std::exception& e) {
      s->failure = e.what();
      XML_StopParser(s->parser, XML_FALSE);
    }
  }
};

// Reads the XML of one part of the file into the handler; a part that is
// no well-formed XML is an XlsxError naming it and its line.
void ParseXml(const std::string& xml, const std::string& part, XmlHandler& handler) {
  ParseState state{XML_ParserCreateNS("UTF-8", kNameSeparator), &handler, {}};
  if (state.parser == nullptr) throw XlsxError(part + ": expat cannot start");
  XML_SetUserData(state.parser, &state);
  XML_SetElementHandler(
      state.parser,
      [](void* s, const char* name, const char** attributes) {
        ParseState::Run(s, [&](XmlHandler& h) { h.Start(Local(name), attributes); });
      },
      [](void* s, const char* name) { ParseState::Run(s, [&](XmlHandler& h) { h.End(Local(name)); }); });
  XML_SetCharacterDataHandler(state.parser, [](void* s, const char* text, int length) {
    ParseState::Run(s, [&](XmlHandler& h) { h.Text(std::string_view(text, static_cast<std::size_t>(length))); });
  });
  std::string why;
  // In slices, so that a part larger than an int can hold is read too.
  constexpr std::size_t kSlice = 1u << 20;
  for (std::size_t at = 0;; at += kSlice) {
    const bool last = at + kSlice >= xml.size();
    const std::size_t size = last ? xml.size() - at : kSlice;
    if (XML_Parse(state.parser, xml.data() + at, static_cast<int>(size), last) == XML_STATUS_ERROR) {
      why = !state.failure.empty() ? state.failure
                                   : part + " line " + std::to_string(XML_GetCurrentLineNumber(state.parser)) + ": " +
                                         XML_ErrorString(XML_GetErrorCode(state.parser));
      break;
    }
    if (last) break;
  }
  XML_ParserFree(state.parser);
  if (!why.empty()) throw XlsxError(why);
}

// A spreadsheet's escape of a character that XML cannot hold, _xHHHH_, as
// the character.
std::string Unescaped(const std::string& text) {
  if (text.find("_x") == std::string::npos) return text;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned code = 0;
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
      const auto r = std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
      if (r.ec == std::errc() && r.ptr == text.data() + i + 6 && (code < 0xD800 || code > 0xDFFF)) {
        AppendUtf8(out, static_cast<char32_t>(code));
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The folder of a part ("xl/" of "xl/workbook.xml") and a target named
// from there ("worksheets/sheet1.xml", "../xl/x.xml" or "/xl/x.xml").
std::string Resolve(const std::string& from, std::string target) {
  std::string folder = from.substr(0, from.rfind('/') + 1);
  if (!target.empty() && target[0] == '/') {
    folder.clear();
    target.erase(0, 1);
  }
  while (target.rfind("../", 0) == 0) {
    target.erase(0, 3);
    if (!folder.empty()) folder.erase(folder.rfind('/', folder.size() - 2) + 1);
  }
  return folder + target;
}

std::string RelationsOf(const std::string& part) {
  const auto slash = part.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
  return folder + "_rels/" + part.substr(slash + 1) + ".rels";
}

// The relations of a part: its targets by id and by the last word of their
// type ("officeDocument", "worksheet", "styles", "sharedStrings").
struct Relations : XmlHandler {
  std::map<std::string, std::string> byId;
  std::map<std::string, std::string> byType;  // the first of each type
  void Start(std::string_view name, const char** a) override {
    if (name != "Relationship") return;
    const auto id = Attribute(a, "Id"), type = Attribute(a, "Type"), target = Attribute(a, "Target");
    if (!target) return;
    if (id) byId.emplace(std::string(*id), std::string(*target));
    if (type) byType.emplace(std::string(type->substr(type->rfind('/') + 1)), std::string(*target));
  }
  void End(std::string_view) override {}
};

// workbook.xml: the relation id of the first sheet, and whether its day
// numbers count from 1904.
struct WorkbookPart : XmlHandler {
  std::optional<std::string> firstSheet;
  bool from1904 = false;
  void Start(std::string_view name, const char** a) override {
    if (name == "workbookPr") {
      const auto v = Attribute(a, "date1904");
      from1904 = v && (*v == "1" || *v == "true");
    } else if (name == "sheet" && !firstSheet) {
      if (const auto id = Attribute(a, "id")) firstSheet = std::string(*id);
    }
  }
  void End(std::string_view) override {}
};

// sharedStrings.xml: the text of each item, its phonetic runs left out.
struct SharedStrings : XmlHandler {
  std::vector<std::string> items;
  std::string current;
  int phonetic = 0;
  bool inItem = false, inText = false;
  void Start(std::string_view name, const char**) override {
    if (name == "si") {
      inItem = true;
      current.clear();
    } else if (name == "rPh") {
      ++phonetic;
    } else if (name == "t") {
      inText = inItem && phonetic == 0;
    }
  }
  void End(std::string_view name) override {
    if (name == "si") {
      items.push_back(Unescaped(current));
      inItem = false;
    } else if (name == "rPh") {
      --phonetic;
    } else if (name == "t") {
      inText = false;
    }
  }
  void Text(std::string_view text) override {
    if (inText) current += text;
  }
};

// How a number of a cell format shows: as a date, with leading zeros to a
// width, or as it is.
struct NumberShape {
  bool date = false;
  int zeroWidth = 0;  // "00000": five digits at least
};

bool IsBuiltInDate(int id) {
  return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// A format code's shape: a date when it holds a day, a month or a year
// outside quotes, escapes and brackets (an "m" with hours or seconds is
// minutes); a code of zeros alone pads whole numbers.
NumberShape ShapeOf(std::string_view code) {
  if (!code.empty() && code.find_first_not_of('0') == std::string_view::npos)
    return {false, static_cast<int>(code.size())};
  bool day = false, month = false, year = false, time = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = static_cast<char>(code[i] | 0x20);
    if (code[i] == '"') {
      i = code.find('"', i + 1);
      if (i == std::string_view::npos) break;
    } else if (code[i] == '\\' || code[i] == '_' || code[i] == '*') {
      ++i;
    } else if (code[i] == '[') {
      i = code.find(']', i + 1);
      if (i == std::string_view::npos) break;
    } else if (code[i] == ';') {
      break;  // the first section decides
    } else if (c == 'd') {
      day = true;
    } else if (c == 'y' || c == 'e') {
      year = true;
    } else if (c == 'm') {
      month = true;
    } else if (c == 'h' || c == 's') {
      time = true;
    }
  }
  return {day || year || (month && !time), 0};
}

// styles.xml: the shape of the numbers of each cell format, by its index.
struct StylesPart : XmlHandler {
  std::map<int, std::string> codes;  // the file's own number formats
  std::vector<int> formatOfStyle;    // cellXfs, in order
  bool inCellFormats = false;
  void Start(std::string_view name, const char** a) override {
    if (name == "numFmt") {
      const auto id = Attribute(a, "numFmtId"), code = Attribute(a, "formatCode");
      int n = 0;
      if (id && code && std::from_chars(id->data(), id->data() + id->size(), n).ec == std::errc())
        codes[n] = std::string(*code);
    } else if (name == "cellXfs") {
      inCellFormats = true;
    } else if (name == "xf" && inCellFormats) {
      const auto id = Attribute(a, "numFmtId");
      int n = 0;
      if (id) std::from_chars(id->data(), id->data() + id->size(), n);
      formatOfStyle.push_back(n);
    }
  }
  void End(std::string_view name) override {
    if (name == "cellXfs") inCellFormats = false;
  }
  NumberShape Shape(std::size_t style) const {
    if (style >= formatOfStyle.size()) return {};
    const int id = formatOfStyle[style];
    if (auto it = codes.find(id); it != codes.end()) return ShapeOf(it->second);
    if (id == 1) return {false, 1};
    return {IsBuiltInDate(id), 0};
  }
};

// The column of a cell reference from 0 ("A1" 0, "AB7" 27), when it has one.
std::optional<std::size_t> ColumnOf(std::string_view ref) {
  std::size_t column = 0, letters = 0;
  for (char c : ref) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') break;
    column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
    if (++letters > 3) return std::nullopt;
  }
  if (letters == 0 || column > kMostColumns) return std::nullopt;
  return column - 1;
}

std::optional<std::size_t> Whole(std::string_view text) {
  std::size_t n = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return n;
}

std::string IsoDay(const std::chrono::sys_days day) {
  const std::chrono::year_month_day d{day};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return buf;
}

// A day number of the sheet as YYYY-MM-DD: from 1900 as the spreadsheets
// count (with their 29 February 1900), or from 1904.
std::optional<std::string> DayText(double serial, bool from1904) {
  using namespace std::chrono;
  if (!(serial >= 0 && serial < 2958466)) return std::nullopt;  // to 9999-12-31
  const auto days = static_cast<int>(std::floor(serial));
  if (from1904) return IsoDay(sys_days{year{1904} / 1 / 1} + std::chrono::days{days});
  if (days == 60) return "1900-02-29";
  if (days < 60) return IsoDay(sys_days{year{1899} / 12 / 31} + std::chrono::days{days});
  return IsoDay(sys_days{year{1899} / 12 / 30} + std::chrono::days{days});
}

// The text of a number: its shortest form, or as its format shows it.
std::string NumberText(std::string_view value, const NumberShape& shape, bool from1904) {
  double v = 0;
  const auto r = std::from_chars(value.data(), value.data() + value.size(), v);
  if (r.ec != std::errc() || r.ptr != value.data() + value.size() || !std::isfinite(v)) return std::string(value);
  if (shape.date)
    if (auto day = DayText(v, from1904)) return *day;
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  std::string text(buf, end);
  if (shape.zeroWidth > 0 && v >= 0 && v == std::floor(v) && v < 1e15 &&
      static_cast<int>(text.size()) < shape.zeroWidth)
    text.insert(0, static_cast<std::size_t>(shape.zeroWidth) - text.size(), '0');
  return text;
}

// The sheet's rows, each cell as text.
class SheetPart : public XmlHandler {
 public:
  SheetPart(const std::vector<std::string>& strings, const StylesPart& styles, bool from1904)
      : strings_(strings), styles_(styles), from1904_(from1904) {}

  void Start(std::string_view name, const char** a) override {
    if (name == "sheetData") {
      inData_ = true;
    } else if (!inData_) {
      return;
    } else if (name == "row") {
      const auto r = Attribute(a, "r");
      const auto n = r ? Whole(*r) : std::nullopt;
      if (r && (!n || *n == 0 || *n > kMostRows))
        throw XlsxError(Where() + "the row number " + Quoted(*r) + " is no row");
      rowNumber_ = n ? *n : rowNumber_ + 1;
      if (!rows_.empty() && rowNumber_ <= static_cast<std::size_t>(rows_.back().line))
        throw XlsxError(Where() + "row " + std::to_string(rowNumber_) + " comes after row " +
                        std::to_string(rows_.back().line));
      row_.clear();
      numbers_.clear();
      nextColumn_ = 0;
    } else if (name == "c") {
      const auto ref = Attribute(a, "r");
      const auto column = ref ? ColumnOf(*ref) : std::optional<std::size_t>(nextColumn_);
      if (!column || *column >= kMostColumns)
        throw XlsxError(Where() + "the cell " + Quoted(ref.value_or("")) + " is no cell of the sheet");
      column_ = *column;
      nextColumn_ = column_ + 1;
      type_ = std::string(Attribute(a, "t").value_or("n"));
      const auto style = Attribute(a, "s");
      style_ = style ? Whole(*style).value_or(0) : 0;
      value_.clear();
      inCell_ = true;
    } else if (name == "v" && inCell_) {
      text_ = &value_;
    } else if (name == "is" && inCell_) {
      inline_ = true;
    } else if (name == "rPh") {
      ++phonetic_;
    } else if (name == "t" && inline_ && phonetic_ == 0) {
      text_ = &value_;
    }
  }

  void End(std::string_view name) override {
    if (name == "sheetData") {
      inData_ = false;
    } else if (!inData_) {
      return;
    } else if (name == "v" || name == "t") {
      text_ = nullptr;
    } else if (name == "rPh") {
      --phonetic_;
    } else if (name == "is") {
      inline_ = false;
    } else if (name == "c") {
      inCell_ = false;
      std::string shown = CellText();
      if (!shown.empty()) {
        if (row_.size() <= column_) Grow(column_ + 1);
        row_[column_] = std::move(shown);
        numbers_[column_] = type_ == "n";
      }
    } else if (name == "row") {
      const bool any = std::any_of(row_.begin(), row_.end(), [](const std::string& f) { return !f.empty(); });
      if (any) {
        if (!rows_.empty() && row_.size() < rows_.front().fields.size()) Grow(rows_.front().fields.size());
        rows_.push_back({static_cast<int>(rowNumber_), std::move(row_), std::move(numbers_)});
      }
      row_.clear();
      numbers_.clear();
    }
  }

  void Text(std::string_view text) override {
    if (text_ != nullptr) {
      if (text_->size() + text.size() > kMostPartBytes) throw XlsxError(Where() + "a cell holds too much");
      text_->append(text);
    }
  }

  std::vector<CsvRow> TakeRows() { return std::move(rows_); }

 private:
  std::string Where() const { return "the sheet, row " + std::to_string(rowNumber_) + ": "; }

  static std::string Quoted(std::string_view text) { return "\"" + std::string(text.substr(0, 20)) + "\""; }

  // The row made size cells wide.
  void Grow(std::size_t size) {
    fields_ += size - row_.size();
    if (fields_ > kMostFields) throw XlsxError("the sheet holds more cells than an import can take");
    row_.resize(size);
    numbers_.resize(size);
  }

  std::string CellText() const {
    if (type_ == "s") {
      const auto n = Whole(value_);
      if (!n || *n >= strings_.size())
        throw XlsxError(Where() + "the cell names shared string " + Quoted(value_) + ", which is not there");
      return strings_[*n];
    }
    if (type_ == "inlineStr" || type_ == "str" || type_ == "e") return Unescaped(value_);
    if (type_ == "b") return value_ == "1" ? "TRUE" : value_ == "0" ? "FALSE" : value_;
    if (type_ == "d") return value_.substr(0, value_.find('T'));  // ISO 8601, the day
    return NumberText(value_, styles_.Shape(style_), from1904_);
  }

  const std::vector<std::string>& strings_;
  const StylesPart& styles_;
  bool from1904_;
  bool inData_ = false, inCell_ = false, inline_ = false;
  int phonetic_ = 0;
  std::size_t rowNumber_ = 0, column_ = 0, nextColumn_ = 0, style_ = 0, fields_ = 0;
  std::string type_, value_;
  std::string* text_ = nullptr;
  std::vector<std::string> row_;
  std::vector<bool> numbers_;  // of row_: the cells that held a number
  std::vector<CsvRow> rows_;
};

std::string Part(const ZipReader& zip, const std::string& name) {
  auto bytes = zip.Read(name, kMostPartBytes);
  if (!bytes) throw XlsxError("it has no " + name);
  return *bytes;
}

template <typename Handler>
void ReadPart(const ZipReader& zip, const std::string& name, Handler& handler) {
  ParseXml(Part(zip, name), name, handler);
}

}  // namespace

bool IsZipArchive(std::string_view bytes) { return bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4); }

std::vector<CsvRow> ReadXlsxRows(std::string_view bytes) {
  try {
    const ZipReader zip(bytes);
    Relations package;
    ReadPart(zip, "_rels/.rels", package);
    const auto office = package.byType.find("officeDocument");
    if (office == package.byType.end()) throw XlsxError("_rels/.rels names no workbook");
    const std::string workbookName = Resolve("", office->second);
    WorkbookPart workbook;
    ReadPart(zip, workbookName, workbook);
    if (!workbook.firstSheet) throw XlsxError(workbookName + " names no sheet");
    Relations parts;
    ReadPart(zip, RelationsOf(workbookName), parts);
    const auto sheet = parts.byId.find(*workbook.firstSheet);
    if (sheet == parts.byId.end())
      throw XlsxError(RelationsOf(workbookName) + " has no part for the first sheet, " + *workbook.firstSheet);
    SharedStrings strings;
    if (auto it = parts.byType.find("sharedStrings"); it != parts.byType.end())
      ReadPart(zip, Resolve(workbookName, it->second), strings);
    StylesPart styles;
    if (auto it = parts.byType.find("styles"); it != parts.byType.end())
      ReadPart(zip, Resolve(workbookName, it->second), styles);
    SheetPart rows(strings.items, styles, workbook.from1904);
    ReadPart(zip, Resolve(workbookName, sheet->second), rows);
    return rows.TakeRows();
  } catch (const ZipError& e) {
    throw XlsxError(e.what());
  }
}

}  // namespace fairlog::cli
