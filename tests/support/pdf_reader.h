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

// A page (from 1) as pdftoppm draws it in grey at dpi: one byte a pixel,
// 0 black, 255 white; width 0 when it cannot be drawn. Pixels are
// 72 / dpi points apart, from the page's top left.
struct GrayPage {
  int width = 0, height = 0;
  std::string pixels;
  bool Ink(int x, int y) const {
    return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * width + x]) < 160;
  }
};
GrayPage RenderGray(const std::string& path, int page, int dpi);

// The lines of text, each right-trimmed, with the empty ones at the end left out.
std::vector<std::string> TrimmedLines(const std::string& text);

}  // namespace fairlog::test
