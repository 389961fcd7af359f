#pragma once
// Reads PDFs back with poppler-utils (pdfinfo, pdftotext) for the tests of
// the PDF form: pages, their size, the text of a part of a page, and the
// places of its words.
#include <string>
#include <vector>

namespace fairlog::test {

// False, with the reason in why, when poppler-utils are not installed.
bool HavePoppler(std::string& why);

struct PdfInfo {
  int pages = 0;
  double width = 0;  // points, of the first page
  double height = 0;
};
PdfInfo ReadPdfInfo(const std::string& path);

// pdftotext -layout -fixed 7.2 of one page (from 1), cropped to the
// rectangle x, y, w, h given in pixels at resolution dpi.
std::string PageText(const std::string& path, int page, double dpi, double x, double y, double w, double h);

struct PdfWord {
  int page = 0;  // from 1
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;  // UTF-8
};
// Every word with its box (pdftotext -bbox), in points from the page's top left.
std::vector<PdfWord> ReadWords(const std::string& path);

// The lines of text, each right-trimmed, with the empty ones at the end left out.
std::vector<std::string> TrimmedLines(const std::string& text);

}  // namespace fairlog::test
