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

// A chart takes rows of its own in the PDF, below the line it follows; one
// that would run over the foot of the page starts the next, and the lines
// after it follow it there. The text form keeps its one page.
TEST(PdfDetails, AChartThatWouldRunOverThePageFootStartsTheNext) {
  std::string why;
  if (!HavePoppler(why)) GTEST_SKIP() << why;
  PrintedReport report;
  for (int k = 1; k <= 60; ++k) report.lines.push_back("LINE" + std::to_string(k));
  PrintedChart chart;
  chart.caption = "THE CHART";
  chart.firstDay = 0;
  chart.lastDay = 364;
  chart.points = {{10, 50}, {200, 80}, {300, 60}};
  chart.mark = 40;
  chart.markCaption = "MARKED";
  chart.afterLine = 60;
  report.charts.push_back(chart);
  report.lines.push_back("AFTER");
  EXPECT_EQ(RenderText(report, 1).find('\f'), std::string::npos);
  TempFolder dir;
  const std::string path = dir.PathOf("chart.pdf");
  WriteFile(path, RenderPdf(report, {}));
  ASSERT_EQ(ReadPdfInfo(path).pages, 2);
  std::vector<PdfWord> on[2];
  for (const auto& w : ReadWords(path)) {
    ASSERT_TRUE(w.page == 1 || w.page == 2);
    on[w.page - 1].push_back(w);
  }
  std::vector<PdfWord>& second = on[1];
  std::sort(second.begin(), second.end(),
            [](const PdfWord& a, const PdfWord& b) { return std::pair(a.yMin, a.xMin) < std::pair(b.yMin, b.xMin); });
  for (const auto& w : on[0]) {
    EXPECT_EQ(w.text.substr(0, 4), "LINE") << w.text;
  }
  ASSERT_EQ(on[0].size(), 60u);
  ASSERT_EQ(second.size(), 4u);
  EXPECT_EQ(second[0].text + " " + second[1].text + " " + second[2].text, "THE CHART MARKED");
  EXPECT_EQ(second[3].text, "AFTER");
  // Page 1 has no ink but its words'; on page 2 the plot lies between the
  // caption and AFTER, and nothing else is drawn outside the words.
  const int dpi = 100;
  const double px = dpi / 72.0;
  for (int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    const GrayPage r = RenderGray(path, page, dpi);
    ASSERT_GT(r.width, 0);
    const auto& words = on[page - 1];
    int plotted = 0, astray = 0;
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) {
        if (!r.Ink(x, y)) continue;
        if (page == 2 && y > (second[0].yMax + 1) * px && y < (second[3].yMin - 1) * px) {
          ++plotted;
          continue;
        }
        const bool inWord = std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
          return x + 1 >= (w.xMin - 1) * px && x <= (w.xMax + 1) * px && y + 1 >= (w.yMin - 1) * px &&
                 y <= (w.yMax + 1) * px;
        });
        if (!inWord) ++astray;
      }
    EXPECT_EQ(astray, 0);
    EXPECT_EQ(plotted > 500, page == 2) << plotted;
  }
}

}  // namespace
}  // namespace fairlog::test
