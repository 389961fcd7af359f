#pragma once
// The zip container of a spreadsheet file, made and read in memory with
// libzip: no temporary file, no file name.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace fairlog::cli {

// The archive cannot be made or read; what() says why.
struct ZipError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ZipPart {
  std::string name;  // "xl/workbook.xml"
  std::string bytes;
};

// The parts deflated into one archive, in the order given, each dated
// 1980-01-01 so that the same parts always make the same bytes. Throws
// ZipError.
std::string ZipParts(const std::vector<ZipPart>& parts);

// An archive read from its bytes, which must outlive it.
class ZipReader {
 public:
  // Throws ZipError when the bytes are no zip archive libzip can read.
  explicit ZipReader(std::string_view bytes);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // The part of that name, unpacked; nothing when there is none. A part
  // that unpacks to more than most bytes, or cannot be unpacked, throws
  // ZipError naming it.
  std::optional<std::string> Read(const std::string& name, std::size_t most) const;

 private:
  ::zip* archive_ = nullptr;
};

}  // namespace fairlog::cli
