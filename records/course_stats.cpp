#include "records/course_stats.h"

#include "system/files.h"
#include "system/folder_entries.h"
#include "text/numform.h"
#include "text/numtext.h"

namespace fairlog {
namespace {

constexpr char kEndOfFileMark = '\x1A';

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Walks the bytes field by field. A line end is CR LF, LF or a lone CR, and
// separates fields just as a comma does.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : text_(bytes.substr(0, bytes.find(kEndOfFileMark))) {}

  // Blanks and line ends before a field are passed over, so a field that
  // follows a comma at the end of a line is read from the next line.
  bool AtEnd() {
    while (pos_ < text_.size() && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) ++pos_;
    return pos_ >= text_.size();
  }

  std::string Next() {
    if (AtEnd()) return {};
    return text_[pos_] == '"' ? Quoted() : Unquoted();
  }

 private:
  // Runs to the closing quote (commas and line ends inside belong to it); a
  // quote never closed ends at the line end. What follows the closing quote
  // up to the next separator is dropped.
  std::string Quoted() {
    const std::size_t start = pos_ + 1;
    std::size_t close = text_.find('"', start);
    if (close == std::string_view::npos) {
      close = start;
      while (close < text_.size() && !IsLineEnd(text_[close])) ++close;
      pos_ = close;
      SkipSeparator();
      return std::string(text_.substr(start, close - start));
    }
    std::string field(text_.substr(start, close - start));
    pos_ = close + 1;
    while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    SkipSeparator();
    return field;
  }

  std::string Unquoted() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    std::size_t end = pos_;
    while (end > start && IsBlank(text_[end - 1])) --end;
    SkipSeparator();
    return std::string(text_.substr(start, end - start));
  }

  void SkipSeparator() {
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Reads one group of ten; false when the bytes ran out before the tenth.
bool ReadGroup(FieldReader& reader, CourseStats& stats) {
  for (int i = 0; i < CourseStats::kFields; ++i) {
    if (reader.AtEnd()) return false;
    stats.fields[static_cast<std::size_t>(i)] = reader.Next();
  }
  return true;
}

}  // namespace

CourseStats ParseCourseStats(std::string_view bytes, CourseGroup group) {
  FieldReader reader(bytes);
  CourseStats first;
  const bool firstComplete = ReadGroup(reader, first);
  if (group == CourseGroup::First || !firstComplete) return first;
  CourseStats last = first;
  while (!reader.AtEnd()) {
    CourseStats next;
    if (!ReadGroup(reader, next)) break;
    last = next;
  }
  return last;
}

CourseStats ReadCourseFile(const std::string& path, CourseGroup group) {
  const FileContents contents = ReadEntry(FolderPart(path), NamePart(path));
  return ParseCourseStats(contents.bytes, group);
}

std::string FormatCourseLine(const CourseStats& stats) {
  std::string line;
  for (std::size_t i = 0; i < stats.fields.size(); ++i) {
    if (i > 0) line += ',';
    line += '"' + stats.fields[i] + '"';
  }
  return line + "\r\n";
}

void WriteCourseFile(const std::string& path, const CourseStats& stats) {
  ReplaceEntry(FolderPart(path), NamePart(path), FormatCourseLine(stats));
}

int TeeNumber(char teeCode) {
  switch (teeCode) {
    case 'B':
    case 'b': return 0;
    case 'W':
    case 'w': return 1;
    case 'R':
    case 'r': return 2;
    default: return -1;
  }
}

std::string TeeName(char teeCode) {
  static const char* const kNames[] = {"BLUE", "WHITE", "RED"};
  const int tee = TeeNumber(teeCode);
  return tee < 0 ? "" : kNames[tee];
}

bool SelectTeeValues(const CourseStats& stats, char teeCode, float& rating, float& slope) {
  const int tee = TeeNumber(teeCode);
  if (tee < 0) return false;
  const auto at = static_cast<std::size_t>(tee);
  rating = ToSingle(NumericValue(stats.fields[1 + at]));
  slope = ToSingle(NumericValue(stats.fields[4 + at]));
  return true;
}

CourseStats ReadHomeCourse(const std::string& path, char teeCode, std::string& homeCourseName, float& homeRating,
                           float& homeSlope) {
  CourseStats stats = ReadCourseFile(path);
  homeCourseName = stats.Name();
  SelectTeeValues(stats, teeCode, homeRating, homeSlope);
  return stats;
}

std::vector<std::string> ParseItems(std::string_view bytes, std::size_t most) {
  FieldReader reader(bytes);
  std::vector<std::string> items;
  while (items.size() < most && !reader.AtEnd()) items.push_back(reader.Next());
  return items;
}

}  // namespace fairlog
