// The three forms of every report: the text form against the raw one, and
// the PDF read back with poppler-utils, page by page and label by label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "printer/pdf_form.h"
#include "printer/print_forms.h"
#include "report_maker.h"
#include "support/pdf_reader.h"
#include "text/cp437.h"

namespace fairlog::test {
namespace {

struct Made {
  std::string name;
  PrintedReport report;
  int pages;  // on the continuous form
};

// Every report of the two programs, and three that run over a page.
const std::vector<Made>& EveryReport() {
  static const std::vector<Made> reports = [] {
    ReportMaker m;
    ReportMaker large(LargeLeague(130));
    return std::vector<Made>{
        {"record_all", m.Record("A"), 1},
        {"record_partial", m.Record("P"), 1},
        {"roster", m.Roster(), 1},
        {"one_card", m.OneCard(), 1},
        {"all_cards", m.AllCards(), 1},
        {"first_tee", m.Schedule("3"), 1},
        {"two_tees", m.Schedule("4"), 1},
        {"shotgun", m.Schedule("5"), 1},
        {"ascending", m.List("1"), 1},
        {"groups", m.List("2"), 1},
        // 9 + 130 + 1 lines at 66 a page; the lists at 60: 7 + 65 + 1 and 6 + 12 + 130 + 1.
        {"roster_130", large.Roster(), 3},
        {"ascending_130", large.List("1"), 2},
        {"groups_130", large.List("2"), 3},
    };
  }();
  return reports;
}

// The text form as it follows from the raw stream: CR LF as LF, the set-up
// bytes left out, every other byte by its glyph, a form feed between pages
// of linesPerPage.
std::string TextFromRaw(const std::string& raw, int linesPerPage) {
  std::string rest = raw;
  if (rest.rfind("\x1bN\x06", 0) == 0) rest.erase(0, 3);
  std::string out;
  int n = 0;
  std::size_t start = 0;
  for (std::size_t end; (end = rest.find("\r\n", start)) != std::string::npos; start = end + 2, ++n) {
    if (n > 0 && n % linesPerPage == 0) out += '\f';
    out += Cp437ToUtf8(rest.substr(start, end - start)) + "\n";
  }
  EXPECT_EQ(start, rest.size());
  return out;
}

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == at)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// Right-trimmed lines without the empty ones at the start and the end,
// which pdftotext does not give.
std::vector<std::string> Inner(const std::string& text) {
  std::vector<std::string> lines = TrimmedLines(text);
  while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  return lines;
}

// Where the first text of a page stands: its line and column, from 0.
struct Place {
  std::size_t line = 0;
  std::size_t column = 0;
};
Place FirstText(const std::string& page) {
  const auto lines = TrimmedLines(page);
  Place at;
  while (at.line < lines.size() && lines[at.line].empty()) ++at.line;
  if (at.line < lines.size()) at.column = lines[at.line].find_first_not_of(' ');
  return at;
}

class PdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!HavePoppler(why)) GTEST_SKIP() << why;
  }
  // Renders the report and keeps it as a file; FAIRLOG_KEEP_PDF=folder
  // keeps a copy there too, to look at.
  std::string Pdf(const std::string& name, const PrintedReport& report, const PdfLook& look = {}) {
    const std::string pdf = RenderPdf(report, look);
    const std::string path = dir.PathOf(name + ".pdf");
    WriteFile(path, pdf);
    if (const char* keep = std::getenv("FAIRLOG_KEEP_PDF")) WriteFile(std::string(keep) + "/" + name + ".pdf", pdf);
    return path;
  }
  TempFolder dir;
};

TEST(TextForm, IsTheRawFormWithLfGlyphsAndFormFeedsBetweenPages) {
  for (const auto& m : EveryReport()) {
    if (m.report.OnLabels()) continue;
    const int perPage = m.report.HasSetUp() ? 60 : 66;
    const std::string text = RenderText(m.report, 18);
    EXPECT_EQ(text, TextFromRaw(RenderRaw(m.report), perPage)) << m.name;
    EXPECT_EQ(Split(text, '\f').size(), static_cast<std::size_t>(m.pages)) << m.name;
  }
  // A card run has no pages of the form: its text is the raw one throughout.
  for (const char* name : {"one_card", "all_cards"}) {
    const auto& m =
        *std::find_if(EveryReport().begin(), EveryReport().end(), [&](const Made& r) { return r.name == name; });
    EXPECT_EQ(RenderText(m.report, 18), TextFromRaw(RenderRaw(m.report), 1 << 30)) << name;
  }
}

TEST(TextForm, DataBytesOfControlCodesAreGlyphsNotLineEndsOrPageBreaks) {
  const auto& roster = EveryReport()[2];
  const std::string text = RenderText(roster.report, 18);
  EXPECT_NE(text.find("X\u2640\u25D9Y"), std::string::npos) << text;
  EXPECT_EQ(text.find('\f'), std::string::npos);
  EXPECT_NE(text.find("M\u00FCller           Ren\u00E9e"), std::string::npos);
  EXPECT_NE(text.find("Gr\u2591y"), std::string::npos);
}

TEST(TextForm, ACardRunTurnsItsPageWithTheLabelSheet) {
  ReportMaker m(LargeLeague(40));
  const PrintedReport cards = m.AllCards();
  const std::string text = RenderText(cards, 18);
  const auto pages = Split(text, '\f');
  ASSERT_EQ(pages.size(), 3u);  // 18, 18 and 4 cards
  EXPECT_EQ(pages[1].substr(0, pages[1].find('\n')), " " + Cp437ToUtf8(cards.lines[cards.labelStarts[18]].substr(1)));
  EXPECT_EQ(RenderText(cards, 100).find('\f'), std::string::npos);
}

TEST_F(PdfTest, EveryPageReadsBackAsTheTextFormOnLetterAndA4) {
  for (const Paper& paper : {LetterPaper(), A4Paper()}) {
    const FormPlacement at = PlaceForm(paper);
    // At 72 / scale dots an inch the form is 576 by 792 dots again, and
    // pdftotext's 7.2 points a character fit its cells.
    const double dpi = 72.0 / at.scale;
    for (const auto& m : EveryReport()) {
      if (m.report.OnLabels()) continue;
      const std::string what = m.name + " on " + paper.name;
      const std::string path = Pdf(m.name + "_" + paper.name, m.report, {paper, {}, kDefaultFont, ""});
      const PdfInfo info = ReadPdfInfo(path);
      EXPECT_EQ(info.pages, m.pages) << what;
      EXPECT_NEAR(info.width, paper.width * 72, 0.5) << what;
      EXPECT_NEAR(info.height, paper.height * 72, 0.5) << what;
      const auto pages = Split(RenderText(m.report, 18), '\f');
      const auto words = ReadWords(path);
      for (int p = 1; p <= info.pages && p <= static_cast<int>(pages.size()); ++p) {
        const std::string got =
            PageText(path, p, dpi, std::floor(at.x / at.scale), std::floor(at.y / at.scale), 578, 793);
        EXPECT_EQ(Inner(got), Inner(pages[static_cast<std::size_t>(p - 1)])) << what << " page " << p;
        // The first text of the page stands in its cell of the form.
        const auto first = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.page == p; });
        ASSERT_NE(first, words.end()) << what;
        const Place expected = FirstText(pages[static_cast<std::size_t>(p - 1)]);
        const double line = ((first->yMin + first->yMax) / 2 - at.y) / (12 * at.scale);
        EXPECT_EQ(static_cast<std::size_t>(line), expected.line) << what << " page " << p;
        EXPECT_NEAR(first->xMin, at.x + static_cast<double>(expected.column) * 7.2 * at.scale, 1.0)
            << what << " page " << p;
      }
    }
  }
}

// The words of a page, joined by blanks, to look for a name in.
std::string WordsOf(const std::vector<PdfWord>& words, int page) {
  std::string all;
  for (const auto& w : words)
    if (w.page == page) all += w.text + " ";
  return all;
}

struct Label {
  int page;           // from 1
  double x, y, w, h;  // points
};

// Each card's nine lines read back from its label's rectangle (at the scale
// of a card shrunk to fit its label, where its cells are 7.2 points again),
// and its first word one cell in from the label's left edge.
void ExpectCardsOnLabels(const std::string& path, const PrintedReport& cards, const std::vector<Label>& labels) {
  const auto words = ReadWords(path);
  ASSERT_EQ(cards.labelStarts.size(), labels.size());
  const auto lines = CardsOf(cards);
  for (std::size_t k = 0; k < labels.size(); ++k) {
    const Label& l = labels[k];
    std::string card;
    for (std::size_t i = 0; i < 9; ++i) card += Cp437ToUtf8(cards.lines[cards.labelStarts[k] + i]) + "\n";
    const double scale = PlaceCard(lines[k], l.w, l.h).scale;
    const std::string got = PageText(path, l.page, 72.0 / scale, std::floor(l.x / scale), std::floor(l.y / scale),
                                     std::floor(l.w / scale), std::floor(l.h / scale));
    EXPECT_EQ(Inner(got), Inner(card)) << "card " << k + 1;
    const std::string firstWord = Inner(card)[0].substr(1, Inner(card)[0].find(' ', 1) - 1);
    const auto w = std::find_if(words.begin(), words.end(), [&](const PdfWord& word) {
      return word.page == l.page && word.text == firstWord && word.xMin >= l.x && word.xMax <= l.x + l.w &&
             word.yMin >= l.y && word.yMax <= l.y + l.h;
    });
    ASSERT_NE(w, words.end()) << "card " << k + 1 << " " << firstWord;
    EXPECT_NEAR(w->xMin, l.x + 7.2, 0.2) << "card " << k + 1;
  }
}

// The label rectangles of n cards on a sheet, in points.
std::vector<Label> LabelsOf(const LabelSheet& s, int n) {
  std::vector<Label> labels;
  for (int k = 0; k < n; ++k) {
    const int onSheet = k % s.PerSheet();
    labels.push_back({1 + k / s.PerSheet(), (s.left + (onSheet % s.columns) * (s.width + s.gapAcross)) * 72,
                      (s.top + (onSheet / s.columns) * (s.height + s.gapDown)) * 72, s.width * 72, s.height * 72});
  }
  return labels;
}

TEST_F(PdfTest, TwentyThreeCardsEachLieWhollyOnTheirLabelsOfTheDefaultSheet) {
  std::vector<GolferRecord> league = LargeLeague(22);
  league.push_back(SmallLeague()[1]);  // M\x81ller, Ren\x82e
  ReportMaker m(league);
  const PrintedReport cards = m.AllCards();
  const struct {
    Paper paper;
    int pages;
  } cases[] = {{LetterPaper(), 3}, {A4Paper(), 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.paper.name);
    const LabelSheet sheet = DefaultLabelSheet(c.paper);
    const std::string path = Pdf("cards_23_" + c.paper.name, cards, {c.paper, sheet, kDefaultFont, ""});
    const PdfInfo info = ReadPdfInfo(path);
    EXPECT_EQ(info.pages, c.pages);
    EXPECT_NEAR(info.width, c.paper.width * 72, 0.5);
    EXPECT_NEAR(info.height, c.paper.height * 72, 0.5);
    ExpectCardsOnLabels(path, cards, LabelsOf(sheet, 23));
    // Every word of a card wholly inside its label.
    const auto labels = LabelsOf(sheet, 23);
    for (const auto& w : ReadWords(path)) {
      const bool inside = std::any_of(labels.begin(), labels.end(), [&](const Label& l) {
        return l.page == w.page && w.xMin >= l.x && w.xMax <= l.x + l.w && w.yMin >= l.y && w.yMax <= l.y + l.h;
      });
      EXPECT_TRUE(inside) << w.text << " on page " << w.page << " at " << w.xMin << "," << w.yMin;
    }
    EXPECT_NE(WordsOf(ReadWords(path), c.pages).find("REN\u00C9E M\u00DCLLER"), std::string::npos);
  }
}

// Golfers whose cards reach every edge a card has: the ring of \x8F (A
// with a ring) and the dots of \x99 (O with diaeresis) on top, the cedilla
// of \x80 and the tails of Q, J and Y below, a name line of the whole 27
// columns, scores of 100 and more, a negative index; among plain ones.
std::vector<GolferRecord> CardsToTheEdges(int n) {
  std::vector<GolferRecord> league = LargeLeague(n - 3);
  league.push_back(MakeGolfer("ASTROM", "\x8Fstr\x94m", "Bj\x94rn", 'W', -2.5f, {{7043, 107, 72.1f, 130.0f}}));
  league.push_back(MakeGolfer("CAPULQJY",
                              "\x8Fstr\x94m-\x80"
                              "apulqjy",
                              "Jacqueline", 'B', 35.9f,
                              {{7043, 107, 72.1f, 130.0f},
                               {7053, 100, 72.1f, 130.0f},
                               {7063, 102, 72.1f, 130.0f},
                               {7073, 104, 72.1f, 130.0f},
                               {7083, 103, 72.1f, 130.0f}}));
  league.push_back(MakeGolfer("GJPQY", "Gjpqy", "Yqpj", 'R', 9.9f));
  return league;
}

// A page of the PDF as pdftoppm draws it in grey at dpi: width, height and
// one byte a pixel (0 black, 255 white).
struct Raster {
  int width = 0, height = 0;
  std::string pixels;
  bool Ink(int x, int y) const {
    return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * width + x]) < 160;
  }
};
Raster Render(const std::string& pdf, int page, int dpi, const TempFolder& dir) {
  const std::string out = dir.PathOf("page");
  const std::string command = "pdftoppm -gray -singlefile -r " + std::to_string(dpi) + " -f " + std::to_string(page) +
                              " -l " + std::to_string(page) + " '" + pdf + "' '" + out + "' 2>/dev/null";
  Raster r;
  if (std::system(command.c_str()) != 0) return r;
  const std::string pgm = ReadFile(out + ".pgm");
  int maxValue = 0, used = 0;
  if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &r.width, &r.height, &maxValue, &used) != 3) return {};
  r.pixels = pgm.substr(static_cast<std::size_t>(used) + 1);
  if (r.pixels.size() < static_cast<std::size_t>(r.width) * r.height) return {};
  return r;
}

TEST_F(PdfTest, EveryCardStandsAMillimetreInsideItsLabelOnEveryNamedSheet) {
  constexpr double kMm = 72.0 / 25.4;
  ReportMaker m(CardsToTheEdges(23));
  const PrintedReport cards = m.AllCards();
  ASSERT_EQ(cards.labelStarts.size(), 23u);
  for (const NamedLabelSheet& named : NamedLabelSheets()) {
    SCOPED_TRACE(named.name);
    const Paper paper = std::string(named.name).starts_with("a4") ? A4Paper() : LetterPaper();
    const std::string path = Pdf(std::string("cards_23_") + named.name, cards, {paper, named.sheet, kDefaultFont, ""});
    const auto labels = LabelsOf(named.sheet, 23);
    ExpectCardsOnLabels(path, cards, labels);
    // The box of every word, a millimetre clear of its label's edges.
    std::vector<int> wordsOn(labels.size(), 0);
    for (const auto& w : ReadWords(path)) {
      const auto on = std::find_if(labels.begin(), labels.end(), [&](const Label& l) {
        return l.page == w.page && w.xMin >= l.x - 1 && w.xMax <= l.x + l.w + 1 && w.yMin >= l.y - 1 &&
               w.yMax <= l.y + l.h + 1;
      });
      ASSERT_NE(on, labels.end()) << w.text << " on page " << w.page << " at " << w.xMin << "," << w.yMin;
      ++wordsOn[static_cast<std::size_t>(on - labels.begin())];
      const double clear = std::min({w.xMin - on->x, on->x + on->w - w.xMax, w.yMin - on->y, on->y + on->h - w.yMax});
      EXPECT_GE(clear, kMm - 1e-3) << w.text << " of card " << on - labels.begin() + 1 << " is " << clear / kMm
                                   << " mm from its label's edge";
    }
    for (std::size_t k = 0; k < labels.size(); ++k) EXPECT_GE(wordsOn[k], 20) << "card " << k + 1;
    // And every drawn pixel, rings, dots, cedillas and tails: at 300 dots
    // an inch a millimetre is 11.8 pixels.
    const int dpi = 300;
    const double px = dpi / 72.0;
    TempFolder raster;
    for (int page = 1; page <= labels.back().page; ++page) {
      const Raster r = Render(path, page, dpi, raster);
      ASSERT_GT(r.width, 0) << "pdftoppm cannot draw page " << page;
      int inked = 0, tooClose = 0;
      for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
          if (!r.Ink(x, y)) continue;
          ++inked;
          const bool clear = std::any_of(labels.begin(), labels.end(), [&](const Label& l) {
            const double inset = kMm * px - 1;  // a pixel's rounding
            return l.page == page && x + 0.5 >= l.x * px + inset && x + 0.5 <= (l.x + l.w) * px - inset &&
                   y + 0.5 >= l.y * px + inset && y + 0.5 <= (l.y + l.h) * px - inset;
          });
          if (!clear && ++tooClose <= 3) ADD_FAILURE() << "page " << page << ": ink at " << x << "," << y;
        }
      }
      EXPECT_GT(inked, 1000) << "page " << page;
      EXPECT_EQ(tooClose, 0) << "page " << page;
    }
  }
}

TEST_F(PdfTest, TheLabelGeometryComesFromItsSettingAndASheetHoldsWhatFits) {
  ReportMaker m(LargeLeague(12));
  const PrintedReport cards = m.AllCards();
  const auto sheet = ParseLabels("2,5,3.5,2,0.5,0.75,0.25,0.125");
  ASSERT_TRUE(sheet);
  const std::string path = Pdf("cards_2x5", cards, {A4Paper(), *sheet, kDefaultFont, ""});
  const PdfInfo info = ReadPdfInfo(path);
  EXPECT_EQ(info.pages, 2);
  EXPECT_NEAR(info.width, 595.3, 0.5);
  std::vector<Label> labels;
  for (int k = 0; k < 12; ++k) {
    const int onSheet = k % 10;
    labels.push_back(
        {1 + k / 10, (0.5 + (onSheet % 2) * 3.75) * 72, (0.75 + (onSheet / 2) * 2.125) * 72, 3.5 * 72, 2 * 72});
  }
  ExpectCardsOnLabels(path, cards, labels);
}

TEST_F(PdfTest, OneCardGoesOnTheFirstLabel) {
  ReportMaker m;
  const PrintedReport card = m.OneCard();
  const std::string path = Pdf("one_card", card);
  EXPECT_EQ(ReadPdfInfo(path).pages, 1);
  ExpectCardsOnLabels(path, card, LabelsOf(LabelSheet{}, 1));
}

TEST_F(PdfTest, NamesBeyondAsciiComeOutAsTheirGlyphs) {
  const auto words = ReadWords(Pdf("roster", EveryReport()[2].report));
  const std::string page = WordsOf(words, 1);
  for (const char* name : {"M\u00FCller", "Ren\u00E9e", "Gr\u2591y", "X\u2640\u25D9Y"})
    EXPECT_NE(page.find(std::string(" ") + name + " "), std::string::npos) << name << " in " << page;
}

TEST_F(PdfTest, EveryByteOfTheTableHasItsGlyphInTheFont) {
  PrintedReport all;
  for (int row = 0; row < 8; ++row) {
    std::string line;
    for (int c = 0; c < 32; ++c) line += static_cast<char>(row * 32 + c);
    all.lines.push_back(line);
  }
  const std::string path = Pdf("cp437", all);
  std::string expected;
  for (const auto& line : all.lines) expected += Cp437ToUtf8(line) + "\n";
  const FormPlacement at = PlaceForm(LetterPaper());
  const std::string got =
      PageText(path, 1, 72.0 / at.scale, std::floor(at.x / at.scale), std::floor(at.y / at.scale), 578, 793);
  // A no-break space reads back as a blank.
  std::string blanked = expected;
  for (std::size_t i; (i = blanked.find("\u00A0")) != std::string::npos;) blanked.replace(i, 2, " ");
  EXPECT_EQ(Inner(got), Inner(blanked));
}

TEST(PdfFont, AFontThatCannotBeLoadedIsAnErrorNamingIt) {
  TempFolder dir;
  WriteFile(dir.PathOf("notafont.ttf"), "just some text\n");
  PrintedReport one;
  one.lines.push_back("A");
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {{dir.PathOf("missing.ttf"), "No such file or directory"},
               {dir.PathOf("notafont.ttf"), "not a font file"},
               {dir.Path(), "not a font file"}};
  for (const auto& c : cases) {
    try {
      RenderPdf(one, {LetterPaper(), {}, c.path, ""});
      ADD_FAILURE() << c.path;
    } catch (const RenderError& e) {
      EXPECT_NE(std::string(e.what()).find("the font " + c.path + " cannot be loaded: "), std::string::npos)
          << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
    ASSERT_TRUE(FontProblem(c.path));
    EXPECT_NE(FontProblem(c.path)->find(c.reason), std::string::npos) << *FontProblem(c.path);
  }
  EXPECT_FALSE(FontProblem(kDefaultFont));
}

}  // namespace
}  // namespace fairlog::test
