#include "cli/zip_archive.h"

#include <zip.h>
#include <ctime>
#include <memory>

namespace fairlog::cli {
namespace {

// The fastest deflate: the parts are XML that compresses well at any level,
// and the sheet of a large export is most of the time of the export.
constexpr zip_uint32_t kDeflateLevel = 1;

// 1980-01-01 00:00, the earliest time a zip entry holds, in local time as
// libzip stores it.
time_t EarliestZipTime() {
  std::tm t{};
  t.tm_year = 80;
  t.tm_mon = 0;
  t.tm_mday = 1;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

struct SourceFree {
  void operator()(zip_source_t* s) const { zip_source_free(s); }
};
using Source = std::unique_ptr<zip_source_t, SourceFree>;

std::string Reason(zip_error_t* error) { return zip_error_strerror(error); }

// The bytes a buffer source holds after its archive was closed.
std::string SourceBytes(zip_source_t* source) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(source, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0 || zip_source_open(source) != 0)
    throw ZipError(Reason(zip_source_error(source)));
  std::string out(static_cast<std::size_t>(st.size), '\0');
  const zip_int64_t n = zip_source_read(source, out.data(), st.size);
  zip_source_close(source);
  if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) throw ZipError(Reason(zip_source_error(source)));
  return out;
}

}  // namespace

std::string ZipParts(const std::vector<ZipPart>& parts) {
  zip_error_t error;
  zip_error_init(&error);
  Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) throw ZipError(Reason(&error));
  zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw ZipError(Reason(&error));
  zip_source_keep(buffer.get());  // the archive lets go of its hold when it closes
  const time_t when = EarliestZipTime();
  for (const ZipPart& part : parts) {
    zip_source_t* data = zip_source_buffer(archive, part.bytes.data(), part.bytes.size(), 0);
    const zip_int64_t index =
        data == nullptr ? -1 : zip_file_add(archive, part.name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      if (data != nullptr) zip_source_free(data);
      const std::string why = Reason(zip_get_error(archive));
      zip_discard(archive);
      throw ZipError(part.name + ": " + why);
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // A plain file that its owner may write and all may read, as unzip makes it.
    constexpr zip_uint32_t kPlainFile = (0100644u) << 16;
    if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, kDeflateLevel) != 0 ||
        zip_file_set_mtime(archive, at, when, 0) != 0 ||
        zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, kPlainFile) != 0) {
      const std::string why = Reason(zip_get_error(archive));
      zip_discard(archive);
      throw ZipError(part.name + ": " + why);
    }
  }
  if (zip_close(archive) != 0) {
    const std::string why = Reason(zip_get_error(archive));
    zip_discard(archive);
    throw ZipError(why);
  }
  return SourceBytes(buffer.get());
}

ZipReader::ZipReader(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) throw ZipError(Reason(&error));
  archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (archive_ == nullptr) {
    zip_source_free(source);
    throw ZipError(Reason(&error));
  }
}

ZipReader::~ZipReader() {
  if (archive_ != nullptr) zip_discard(archive_);
}

std::optional<std::string> ZipReader::Read(const std::string& name, std::size_t most) const {
  const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
  if (index < 0) return std::nullopt;
  const auto at = static_cast<zip_uint64_t>(index);
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(archive_, at, 0, &st) != 0) throw ZipError(name + ": " + Reason(zip_get_error(archive_)));
  if ((st.valid & ZIP_STAT_SIZE) != 0 && st.size > most)
    throw ZipError(name + " unpacks to " + std::to_string(st.size) + " bytes, more than the " + std::to_string(most) +
                   " it may hold");
  zip_file_t* file = zip_fopen_index(archive_, at, 0);
  if (file == nullptr) throw ZipError(name + ": " + Reason(zip_get_error(archive_)));
  // Read past the size the archive states: a part may claim less than it holds.
  std::string out;
  char chunk[65536];
  for (;;) {
    const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
    if (n < 0) {
      const std::string why = Reason(zip_file_get_error(file));
      zip_fclose(file);
      throw ZipError(name + ": " + why);
    }
    if (n == 0) break;
    out.append(chunk, static_cast<std::size_t>(n));
    if (out.size() > most) {
      zip_fclose(file);
      throw ZipError(name + " unpacks to more than the " + std::to_string(most) + " bytes it may hold");
    }
  }
  zip_fclose(file);
  return out;
}

}  // namespace fairlog::cli
