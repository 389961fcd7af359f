// fairlog import reads a spreadsheet file from anywhere: Excel, LibreOffice,
// a file cut short, a wrong file. Whatever the bytes, the reader either
// says why it cannot read them or gives rows in order, each with a number
// from 1, none shorter than the first and none without a cell of content,
// every field UTF-8 text.
// The first byte says what the rest is: even, the whole file; odd, the
// parts of a workbook that the reader parses, split at each byte 0 (the
// sheet, the shared strings, the styles, the workbook), packed here into a
// file, so that the XML is reached without a zip checksum in the way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/xlsx_reader.h"
#include "cli/zip_archive.h"
#include "text/cp437.h"

#ifndef FAIRLOG_XLSX_FUZZ_ENTRY
#define FAIRLOG_XLSX_FUZZ_ENTRY LLVMFuzzerTestOneInput
#endif

namespace {

constexpr const char* kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

const char* const kWorkbook =
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"scores\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";

std::string Packed(std::string_view rest) {
  std::vector<std::string> parts(1);
  for (char c : rest) {
    if (c == '\0' && parts.size() < 4)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  parts.resize(4);
  if (parts[3].empty()) parts[3] = kWorkbook;
  const std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  return fairlog::cli::ZipParts(
      {{"_rels/.rels", rels + "<Relationship Id=\"rId1\" Type=\"" + kRelations +
                           "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
       {"xl/workbook.xml", parts[3]},
       {"xl/_rels/workbook.xml.rels",
        rels + "<Relationship Id=\"rId1\" Type=\"" + kRelations + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>" +
            "<Relationship Id=\"rId2\" Type=\"" + kRelations + "/sharedStrings\" Target=\"sharedStrings.xml\"/>" +
            "<Relationship Id=\"rId3\" Type=\"" + kRelations + "/styles\" Target=\"/xl/styles.xml\"/>" +
            "</Relationships>"},
       {"xl/worksheets/sheet1.xml", parts[0]},
       {"xl/sharedStrings.xml", parts[1]},
       {"xl/styles.xml", parts[2]}});
}

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();)
    if (!fairlog::NextUtf8(text, i)) return false;
  return true;
}

}  // namespace

extern "C" int FAIRLOG_XLSX_FUZZ_ENTRY(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string file = data[0] % 2 == 0 ? std::string(rest) : Packed(rest);
  std::vector<fairlog::cli::CsvRow> rows;
  try {
    rows = fairlog::cli::ReadXlsxRows(file);
  } catch (const fairlog::cli::XlsxError& e) {
    if (std::string_view(e.what()).empty()) std::abort();
    return 0;
  }
  int last = 0;
  for (const auto& row : rows) {
    if (row.line <= last) std::abort();
    last = row.line;
    if (row.fields.size() < rows.front().fields.size()) std::abort();
    bool any = false;
    for (const std::string& f : row.fields) {
      if (!IsUtf8(f)) std::abort();
      any = any || !f.empty();
    }
    if (!any) std::abort();
  }
  return 0;
}
