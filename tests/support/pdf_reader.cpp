/*
 * Runs the poppler command-line tools on a PDF and turns what they print or draw into counts,
 * text, word boxes and grey pixels. The text tools are read through a pipe by Output, while
 * RenderGray goes through an image file that it writes beside the PDF and removes again. Paths are
 * passed through Quote before they reach the shell. A tool that fails shows up as empty text,
 * zeros or an empty list, not as an exception. Nothing is kept between calls.
 */
#include "support/pdf_reader.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace fairlog::test {
namespace {

std::string Quote(const std::string& s) {
  std::string q = "'";
  // A quote cannot be escaped inside single quotes, so each one closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The exit status is dropped, so a caller can tell a failed command only by what is lacking in its
// output.
std::string Output(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  ::pclose(p);
  return out;
}

std::string Attribute(const std::string& tag, const std::string& name) {
  const auto at = tag.find(name + "=\"");
  if (at == std::string::npos) return "";
  // Skips the name, the equals sign and the opening quote: for xMin in <word xMin="72.0"> the name
  // is at 6 and the value starts at 6 + 4 + 2 = 12.
  const auto start = at + name.size() + 2;
  return tag.substr(start, tag.find('"', start) - start);
}

std::string Unescape(std::string s) {
  // The ampersand comes last, so that &amp;lt; ends as the text &lt; and is not decoded further to
  // <.
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (std::size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, std::string(from).size(), to);
  return s;
}

}  // namespace

bool HavePoppler(std::string& why) {
  if (std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdfinfo >/dev/null 2>&1") == 0) return true;
  why = "pdftotext and pdfinfo (poppler-utils) are not installed";
  return false;
}

PdfInfo ReadPdfInfo(const std::string& path) {
  PdfInfo info;
  std::istringstream in(Output("pdfinfo " + Quote(path) + " 2>/dev/null"));
  for (std::string line; std::getline(in, line);) {
    // atoi skips the blanks that pad the column after the label. A line that never comes leaves
    // the field at 0.
    if (line.rfind("Pages:", 0) == 0) info.pages = std::atoi(line.substr(6).c_str());
    if (line.rfind("Page size:", 0) == 0) std::sscanf(line.c_str(), "Page size: %lf x %lf", &info.width, &info.height);
  }
  return info;
}

std::string PageText(const std::string& path, int page, double dpi, double x, double y, double w, double h) {
  char crop[160];
  // The rectangle is rounded to whole pixels, while the resolution keeps four decimals.
  std::snprintf(crop, sizeof crop, "-r %.4f -x %.0f -y %.0f -W %.0f -H %.0f", dpi, x, y, w, h);
  return Output("pdftotext -q -enc UTF-8 -layout -fixed 7.2 -f " + std::to_string(page) + " -l " +
                std::to_string(page) + " " + crop + " " + Quote(path) + " -");
}

std::vector<PdfWord> ReadWords(const std::string& path) {
  std::vector<PdfWord> words;
  const std::string html = Output("pdftotext -q -enc UTF-8 -bbox " + Quote(path) + " -");
  int page = 0;
  for (std::size_t at = 0; (at = html.find('<', at)) != std::string::npos; ++at) {
    // Words carry no page number of their own; they take the count of page tags passed so far.
    if (html.compare(at, 5, "<page") == 0) ++page;
    if (html.compare(at, 6, "<word ") != 0) continue;
    const auto close = html.find('>', at);
    const auto end = html.find("</word>", close);
    const std::string tag = html.substr(at, close - at);
    PdfWord w;
    w.page = page;
    w.xMin = std::atof(Attribute(tag, "xMin").c_str());
    w.yMin = std::atof(Attribute(tag, "yMin").c_str());
    w.xMax = std::atof(Attribute(tag, "xMax").c_str());
    w.yMax = std::atof(Attribute(tag, "yMax").c_str());
    w.text = Unescape(html.substr(close + 1, end - close - 1));
    words.push_back(w);
  }
  return words;
}

std::vector<std::string> TrimmedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // pdftotext ends a page with a form feed, which would otherwise stand as a last line that is
    // not empty.
    if (!line.empty() && line.back() == '\f') line.pop_back();
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

GrayPage RenderGray(const std::string& path, int page, int dpi) {
  // With -singlefile pdftoppm adds only .pgm to this name, so page 3 of a.pdf lands in
  // a.pdf.page3.pgm.
  const std::string out = path + ".page" + std::to_string(page);
  const std::string command = "pdftoppm -gray -singlefile -r " + std::to_string(dpi) + " -f " + std::to_string(page) +
                              " -l " + std::to_string(page) + " " + Quote(path) + " " + Quote(out) + " 2>/dev/null";
  GrayPage r;
  if (std::system(command.c_str()) != 0) return r;
  std::string pgm;
  if (FILE* f = std::fopen((out + ".pgm").c_str(), "rb")) {
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) pgm.append(buf, n);
    std::fclose(f);
  }
  std::remove((out + ".pgm").c_str());
  int maxValue = 0, used = 0;
  // %n stores how far the header reached and does not count towards the 3. For a header of P5, 612
  // 792 and 255 on three lines, used is 14; one more byte, the line end, is skipped and the pixels
  // start at 15.
  if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &r.width, &r.height, &maxValue, &used) != 3) return {};
  r.pixels = pgm.substr(static_cast<std::size_t>(used) + 1);
  // Ink indexes by width and height without a check, so an image with too few bytes is given back
  // as an empty page.
  if (r.pixels.size() < static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height)) return {};
  return r;
}

}  // namespace fairlog::test
