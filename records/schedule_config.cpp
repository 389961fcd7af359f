/*
 * Turns the schedule settings file into a title, and a title back into the file's one line. A
 * FileError met while reading the file is caught and comes back as problem text with usable false,
 * so a caller must test usable before taking the title. Writing throws instead, and a title that
 * cannot be quoted is refused before the file is touched.
 */
#include "records/schedule_config.h"

#include "records/course_stats.h"
#include "records/league_files.h"
#include "system/files.h"
#include "system/folder_entries.h"

namespace fairlog {

ScheduleConfig ReadScheduleConfig(const std::string& path) {
  constexpr std::size_t kItems = 5;
  ScheduleConfig config;
  FileContents contents;
  try {
    contents = ReadEntry(FolderPart(path), NamePart(path));
  } catch (const FileError& e) {
    // The path prefix is cut off so that the message names the file once, by kConfigFileName.
    std::string reason = e.what();
    if (reason.starts_with(path + ": ")) reason.erase(0, path.size() + 2);
    config.problem = std::string(kConfigFileName) + " cannot be read: " + reason;
    return config;
  }
  if (!contents.found) {
    config.problem = std::string(kConfigFileName) + " was not found";
    return config;
  }
  const auto items = ParseItems(contents.bytes, kItems);
  if (items.size() < kItems) {
    config.problem =
        std::string(kConfigFileName) + " holds " + std::to_string(items.size()) + " items; five are needed";
    return config;
  }
  // Set last, so each early return above leaves usable false.
  config.usable = true;
  config.title = items[0];
  return config;
}

std::string FormatScheduleConfig(const std::string& title) {
  if (title.find_first_of("\"\r\n") != std::string::npos)
    throw FileError(std::string(kConfigFileName) + ": a title with a double quote or a line end cannot be written");
  return '"' + title + "\",0,0,0,0\r\n";
}

void WriteScheduleConfig(const std::string& path, const std::string& title) {
  ReplaceFileAtomically(path, FormatScheduleConfig(title));
}

}  // namespace fairlog
