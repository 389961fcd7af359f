// What a print queue and a PDF reader see of a document: its title, author
// and creator, a sound file with its font embedded, and glyphs that fill
// their cells across and never touch the next line down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "printer/pdf_form.h"
#include "printer/printer.h"
#include "report_maker.h"
#include "support/pdf_reader.h"

namespace fairlog::test {
namespace {

// Runs a shell command and returns its output with the error stream merged in, then "status " and
// the raw value of pclose: 0 on success, 256 on Linux for exit code 1. An empty string means popen
// failed.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen((command + " 2>&1").c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    out += "status " + std::to_string(::pclose(p));
  }
  return out;
}

TEST(PdfDetails, EachKindOfReportIsTitledByItsKindAndDayMadeByFairlog) {
  std::string why;
  if (!HavePoppler(why)) GTEST_SKIP() << why;
  ReportMaker m;
  const struct {
    PrintedReport report;
    const char* kind;
  } cases[] = {{m.Record("A"), "record"}, {m.Roster(), "roster"},        {m.OneCard(), "card"},
               {m.AllCards(), "cards"},   {m.Schedule("3"), "schedule"}, {m.List("1"), "ascending"},
               {m.List("2"), "groups"}};
  TempFolder dir;
  FakeClock clock{{2026, 12, 24, 10, 42, 7, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.report.kind, c.kind);
    PrinterSettings s;
    s.destination = dir.PathOf(std::string(c.kind) + ".pdf");
    SystemPrinter printer(s);
    printer.UseClock(clock);
    for (const auto& line : c.report.lines) {
      // The pointer difference turns the line into its index in lines, which is what labelStarts
      // holds. This needs the loop to bind by reference, as a copied line would lie outside the
      // vector. With a start at index 6, StartLabel comes just before lines[6].
      if (c.report.OnLabels() && std::find(c.report.labelStarts.begin(), c.report.labelStarts.end(),
                                           &line - c.report.lines.data()) != c.report.labelStarts.end())
        printer.StartLabel();
      printer.Line(line);
    }
    printer.EndReport(c.kind);
    // The tools read the file while printer is still alive, so EndReport must have completed it by
    // now.
    const std::string info = Output("pdfinfo " + s.destination);
    EXPECT_NE(info.find("Title:           Fairlog " + std::string(c.kind) + " 2026-12-24\n"), std::string::npos)
        << info;
    EXPECT_NE(info.find("Creator:         Fairlog 1.0.0\n"), std::string::npos) << info;
    EXPECT_EQ(info.find("Author:          ?"), std::string::npos) << info;
    const std::string check = Output("qpdf --check " + s.destination);
    EXPECT_NE(check.find("No syntax or stream encoding errors found"), std::string::npos) << check;
    const std::string fonts = Output("pdffonts " + s.destination);
    EXPECT_NE(fonts.find("DejaVuSansMono"), std::string::npos) << fonts;
    // The search also covers the sub and uni columns of pdffonts, so a "no" there fails as well.
    EXPECT_EQ(fonts.find(" no "), std::string::npos) << fonts;  // every font embedded
  }
}

TEST(PdfDetails, GlyphsFillTheirCellsAcrossAndNoLineTouchesTheNext) {
  std::string why;
  if (!HavePoppler(why)) GTEST_SKIP() << why;
  // Tall letters over low ones, and a run of "=" and of box lines.
  PrintedReport report;
  for (int i = 0; i < 6; ++i) {
    report.lines.push_back("\x8F\x90\x8E\x99\x9A gjpqy \xDB\xDB ========== \xC4\xC4\xC4\xC4\xC4");
    report.lines.push_back("\xC9\xCD\xCD\xBB \x8F\x8F gggg");
  }
  TempFolder dir;
  WriteFile(dir.PathOf("form.pdf"), RenderPdf(report, {}));
  const FormPlacement at = PlaceForm(LetterPaper());
  const double cell = 7.2 * at.scale, line = 12 * at.scale;
  const auto words = ReadWords(dir.PathOf("form.pdf"));
  // With no words the loop below would check nothing and the test would pass.
  ASSERT_FALSE(words.empty());
  for (const auto& w : words) {
    // Word boxes stay within their line of the form.
    const double row = std::floor((w.yMin - at.y) / line + 1e-6);
    EXPECT_GE(w.yMin + 1e-3, at.y + row * line) << w.text;
    // The row comes from the top of the box, so this check catches a glyph that reaches down into
    // the next line. At scale 1 with at.y 36, a word with its top at 60 is in row 2 and must end
    // by 72. The 1e-6 keeps a top that rounds to just under 60 out of row 1.
    EXPECT_LE(w.yMax - 1e-3, at.y + (row + 1) * line) << w.text;
    if (w.text == "==========") {
      // Ten cells are measured together, so an error in the width of one cell shows tenfold: 0.05
      // in all allows 0.005 each.
      EXPECT_NEAR(w.xMax - w.xMin, 10 * cell, 0.05);
    }
  }
}

TEST(PdfDetails, AFontMustBeMonospacedAndHaveEveryGlyphOfTheCodePage) {
  const std::string liberation = "/usr/share/fonts/truetype/liberation/";
  const struct {
    std::string path;
    const char* problem;
  } cases[] = {
      {liberation + "LiberationSans-Regular.ttf", "is not monospaced"},
      {liberation + "LiberationMono-Regular.ttf", nullptr},  // it has every glyph of the code page
      {kDefaultFont, nullptr},
  };
  for (const auto& c : cases) {
    // A font that is not installed is passed over, not failed.
    if (!FileExists(c.path)) continue;
    const auto problem = FontProblem(c.path);
    if (c.problem == nullptr) {
      // The message is built only on failure, when problem holds a value to dereference.
      EXPECT_FALSE(problem) << *problem;
      continue;
    }
    ASSERT_TRUE(problem) << c.path;
    EXPECT_EQ(problem->rfind("the font " + c.path + " ", 0), 0u) << *problem;
    EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
  }
}

}  // namespace
}  // namespace fairlog::test
