#include "printer/pdf_form.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <ft2build.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include FT_FREETYPE_H
#include <memory>
#include <vector>

#include "printer/print_forms.h"
#include "system/unique_fd.h"
#include "system/version.h"
#include "text/cp437.h"

namespace fairlog {
namespace {

constexpr double kPoints = 72.0;        // a PDF unit is a point, 72 to the inch
constexpr double kCell = kPoints / 10;  // 10 characters an inch
constexpr double kLine = kPoints / 6;   // 6 lines an inch
constexpr double kMargin = 0.25;        // inches around the scaled form
constexpr double kFormWidth = kFormColumns / 10.0;
constexpr double kFormHeight = kFormLines / 6.0;

// One FreeType library for the process: cairo keeps font faces in its
// caches after a document is done, and their FreeType faces need it.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

std::string Hex(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

// The font file, opened by FreeType; the reason when it cannot be.
std::string OpenFace(const std::string& path, FT_Face& face) {
  face = nullptr;
  UniqueFd probe(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!probe.Valid()) return "the font " + path + " cannot be loaded: " + std::strerror(errno);
  if (Library() == nullptr) return "FreeType cannot be started";
  if (FT_New_Face(Library(), path.c_str(), 0, &face) != 0) {
    face = nullptr;
    return "the font " + path + " cannot be loaded: not a font file FreeType can read";
  }
  if (!FT_IS_SCALABLE(face) || face->max_advance_width <= 0) {
    FT_Done_Face(face);
    face = nullptr;
    return "the font " + path + " cannot be loaded: not a scalable font";
  }
  return "";
}

// What the glyphs of the code page take up, in font units: the advance
// they share, and the highest top and lowest bottom of their boxes.
struct GlyphBox {
  double advance = 0;
  double top = 0;
  double bottom = 0;
};

// The box of every glyph of the code page; the reason when one is missing
// or the font is not monospaced.
std::string MeasureCodePage(FT_Face face, const std::string& path, GlyphBox& box) {
  box = {};
  bool first = true;
  for (int code = 0; code < 256; ++code) {
    const char32_t cp = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    const FT_UInt index = FT_Get_Char_Index(face, cp);
    if (index == 0) return "the font " + path + " has no glyph for " + Hex(cp);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
      return "the font " + path + " cannot load its glyph for " + Hex(cp);
    const FT_Glyph_Metrics& m = face->glyph->metrics;
    const auto advance = static_cast<double>(m.horiAdvance);
    if (first) box.advance = advance;
    if (advance != box.advance) return "the font " + path + " is not monospaced (see " + Hex(cp) + ")";
    if (cp == U' ' || cp == 0x00A0) continue;  // never drawn
    const auto top = static_cast<double>(m.horiBearingY), bottom = top - static_cast<double>(m.height);
    box.top = first ? top : std::max(box.top, top);
    box.bottom = first ? bottom : std::min(box.bottom, bottom);
    first = false;
  }
  if (box.advance <= 0 || box.top <= box.bottom) return "the font " + path + " has no usable glyphs";
  return "";
}

cairo_status_t Collect(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

struct CairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};
template <typename T>
using CairoPtr = std::unique_ptr<T, CairoDeleter>;

const cairo_user_data_key_t kFaceKey{};

void DoneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

// Where a chart lies on the form: its page and its first row.
struct ChartPlace {
  const PrintedChart* chart = nullptr;
  std::size_t page = 0;
  std::size_t row = 0;
};

// The report's pages with blank rows for each chart after its line; a chart
// that would run over the foot of a page starts the next one.
std::vector<FormPage> LayOutWithCharts(const PrintedReport& report, std::vector<ChartPlace>& places) {
  const auto perPage = static_cast<std::size_t>(LinesPerPage(report));
  const auto rows = static_cast<std::size_t>(kChartRows);
  PrintedReport spaced = report;
  spaced.lines.clear();
  spaced.charts.clear();
  std::size_t row = 0;  // form rows so far
  std::size_t next = 0;
  const auto chartsAfter = [&](std::size_t line) {
    for (; next < report.charts.size() && report.charts[next].afterLine <= line; ++next) {
      if (rows > perPage) continue;  // a page too short for one is left without it
      if (row % perPage + rows > perPage) {
        while (row % perPage != 0) spaced.lines.emplace_back(), ++row;
      }
      places.push_back({&report.charts[next], row / perPage, row % perPage});
      for (std::size_t k = 0; k < rows; ++k) spaced.lines.emplace_back(), ++row;
    }
  };
  for (std::size_t i = 0; i < report.lines.size(); ++i) {
    chartsAfter(i);
    const std::string& line = report.lines[i];
    spaced.lines.push_back(line);
    row += std::max<std::size_t>(1, (line.size() + kFormColumns - 1) / kFormColumns);
  }
  chartsAfter(report.lines.size());
  return LayOutForm(spaced);
}

class Drawer {
 public:
  Drawer(const PdfLook& look, std::string& out) : look_(look) {
    FT_Face face = nullptr;
    if (std::string why = OpenFace(look.font, face); !why.empty()) throw RenderError(why);
    face_ = face;
    font_.reset(cairo_ft_font_face_create_for_ft_face(face, 0));
    // From here cairo owns the FreeType face and lets it go with its own.
    if (cairo_font_face_set_user_data(font_.get(), &kFaceKey, face, DoneFace) != CAIRO_STATUS_SUCCESS) {
      FT_Done_Face(face);
      throw RenderError("cairo cannot take the font " + look.font);
    }
    GlyphBox box;
    if (std::string why = MeasureCodePage(face, look.font, box); !why.empty()) throw RenderError(why);
    // Scaled apart in the two directions: across, a glyph's advance is the
    // cell's width, so that runs of box lines and "=" stay joined; down, the
    // tallest box of the code page fits the line, so that lines never touch.
    const double units = face->units_per_EM;
    cairo_matrix_init_scale(&matrix_, kCell * units / box.advance, kLine * units / (box.top - box.bottom));
    baseline_ = kLine * box.top / (box.top - box.bottom);

    surface_.reset(
        cairo_pdf_surface_create_for_stream(Collect, &out, look.paper.width * kPoints, look.paper.height * kPoints));
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, look.title.c_str());
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_AUTHOR, "");
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, "Fairlog " FAIRLOG_VERSION);
    cr_.reset(cairo_create(surface_.get()));
    cairo_set_font_face(cr_.get(), font_.get());
    cairo_set_font_matrix(cr_.get(), &matrix_);
    cairo_set_source_rgb(cr_.get(), 0, 0, 0);
  }

  // One line of CP437 bytes with its first cell's top left at (x, y).
  void DrawLine(const std::string& line, double x, double y) {
    glyphs_.clear();
    clusters_.clear();
    utf8_.clear();
    for (std::size_t col = 0; col < line.size(); ++col) {
      const char32_t cp = Cp437ToUnicode(static_cast<std::uint8_t>(line[col]));
      if (cp == U' ' || cp == 0x00A0) continue;
      const FT_UInt index = FT_Get_Char_Index(face_, cp);
      glyphs_.push_back({index, x + static_cast<double>(col) * kCell, y + baseline_});
      const std::size_t before = utf8_.size();
      AppendUtf8(utf8_, cp);
      clusters_.push_back({static_cast<int>(utf8_.size() - before), 1});
    }
    if (glyphs_.empty()) return;
    cairo_show_text_glyphs(cr_.get(), utf8_.data(), static_cast<int>(utf8_.size()), glyphs_.data(),
                           static_cast<int>(glyphs_.size()), clusters_.data(), static_cast<int>(clusters_.size()),
                           static_cast<cairo_text_cluster_flags_t>(0));
  }

  void FormPage(const FormPage& page, const std::vector<const ChartPlace*>& charts = {}) {
    const FormPlacement at = PlaceForm(look_.paper);
    cairo_save(cr_.get());
    cairo_translate(cr_.get(), at.x, at.y);
    cairo_scale(cr_.get(), at.scale, at.scale);
    for (std::size_t i = 0; i < page.lines.size(); ++i) DrawLine(page.lines[i], 0, static_cast<double>(i) * kLine);
    for (const ChartPlace* place : charts) Chart(*place->chart, static_cast<double>(place->row) * kLine);
    cairo_restore(cr_.get());
    EndPage();
  }

  // A chart in its rows from top: the captions on the first, the plot below
  // from column 3 to column 76, its values as a line, the mark dashed across.
  void Chart(const PrintedChart& chart, double top) {
    constexpr int kFrom = 3, kTo = 76;
    std::string captions = std::string(kFrom + 2, ' ') + chart.caption;
    if (chart.mark && !chart.markCaption.empty()) {
      captions.resize(std::max<std::size_t>(captions.size() + 2, 45), ' ');
      captions += chart.markCaption;
    }
    DrawLine(captions.substr(0, kFormColumns), 0, top);
    const double left = kFrom * kCell, right = kTo * kCell;
    const double high = top + 1.5 * kLine, low = top + (kChartRows - 1.5) * kLine;
    cairo_t* cr = cr_.get();
    cairo_save(cr);
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, left, high);
    cairo_line_to(cr, left, low);
    cairo_line_to(cr, right, low);
    cairo_stroke(cr);
    if (chart.points.empty()) {
      cairo_restore(cr);
      return;
    }
    int least = chart.points.front().second, most = least;
    for (const auto& [day, value] : chart.points) least = std::min(least, value), most = std::max(most, value);
    if (chart.mark) least = std::min(least, *chart.mark), most = std::max(most, *chart.mark);
    least -= 10;
    most += 10;
    const double days = static_cast<double>(std::max(1L, chart.lastDay - chart.firstDay));
    const auto x = [&](long day) {
      const double d = std::clamp(static_cast<double>(day - chart.firstDay), 0.0, days);
      return left + 2 + d * (right - left - 4) / days;
    };
    const auto y = [&](int value) { return high + (most - value) * (low - high) / (most - least); };
    if (chart.mark) {
      const double dashes[] = {4, 3};
      cairo_set_dash(cr, dashes, 2, 0);
      cairo_set_line_width(cr, 0.75);
      cairo_move_to(cr, left, y(*chart.mark));
      cairo_line_to(cr, right, y(*chart.mark));
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
    }
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x(chart.points.front().first), y(chart.points.front().second));
    for (const auto& [day, value] : chart.points) cairo_line_to(cr, x(day), y(value));
    cairo_stroke(cr);
    if (chart.points.size() == 1) {  // a line of one point: a dot
      cairo_arc(cr, x(chart.points.front().first), y(chart.points.front().second), 2, 0, 2 * 3.14159265358979);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }

  // The cards of one sheet, each on its label, the sheet at its true size.
  void LabelPage(const std::vector<std::vector<std::string>>& cards, std::size_t first, std::size_t count) {
    const LabelSheet& s = look_.labels;
    for (std::size_t k = 0; k < count; ++k) {
      const auto& card = cards[first + k];
      const int column = static_cast<int>(k) % s.columns, row = static_cast<int>(k) / s.columns;
      const double x = (s.left + column * (s.width + s.gapAcross)) * kPoints;
      const double y = (s.top + row * (s.height + s.gapDown)) * kPoints;
      const double w = s.width * kPoints, h = s.height * kPoints;
      const CardPlacement at = PlaceCard(card, w, h);
      // What would still run over the label's edges stays on it.
      cairo_save(cr_.get());
      cairo_rectangle(cr_.get(), x, y, w, h);
      cairo_clip(cr_.get());
      cairo_translate(cr_.get(), x + at.x, y + at.y);
      cairo_scale(cr_.get(), at.scale, at.scale);
      for (std::size_t i = 0; i < card.size(); ++i) DrawLine(card[i], 0, static_cast<double>(i) * kLine);
      cairo_restore(cr_.get());
    }
    EndPage();
  }

  void Finish() {
    cr_.reset();
    cairo_surface_finish(surface_.get());
    Check();
  }

 private:
  void EndPage() {
    cairo_show_page(cr_.get());
    Check();
  }
  void Check() {
    cairo_status_t status = cr_ ? cairo_status(cr_.get()) : CAIRO_STATUS_SUCCESS;
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_.get());
    if (status != CAIRO_STATUS_SUCCESS) throw RenderError(std::string("cairo: ") + cairo_status_to_string(status));
  }

  const PdfLook& look_;
  FT_Face face_ = nullptr;
  CairoPtr<cairo_font_face_t> font_;
  CairoPtr<cairo_surface_t> surface_;
  CairoPtr<cairo_t> cr_;
  cairo_matrix_t matrix_{};
  double baseline_ = 9.6;
  std::vector<cairo_glyph_t> glyphs_;
  std::vector<cairo_text_cluster_t> clusters_;
  std::string utf8_;
};

}  // namespace

CardPlacement PlaceCard(const std::vector<std::string>& lines, double width, double height) {
  constexpr double kClear = kLabelClearance * kPoints;
  // The columns that hold a glyph: from the first to the last that is not
  // blank, on any line.
  std::size_t firstInk = std::string::npos, endInk = 0;
  for (const std::string& line : lines) {
    const auto from = line.find_first_not_of(' ');
    if (from == std::string::npos) continue;
    firstInk = std::min(firstInk, from);
    endInk = std::max(endInk, line.find_last_not_of(' ') + 1);
  }
  if (firstInk == std::string::npos) firstInk = endInk = 0;
  // Where the text starts at 10 characters an inch from the label's edge,
  // it stays, when that leaves the clearance; else it starts there.
  const double left = std::max(kClear, static_cast<double>(firstInk) * kCell);
  const double inkWidth = static_cast<double>(endInk - firstInk) * kCell;
  const double inkHeight = static_cast<double>(lines.size()) * kLine;
  double scale = 1;
  if (inkWidth > 0) scale = std::min(scale, (width - left - kClear) / inkWidth);
  if (inkHeight > 0) scale = std::min(scale, (height - 2 * kClear) / inkHeight);
  scale = std::max(scale, 0.01);
  return {left - static_cast<double>(firstInk) * kCell * scale, (height - inkHeight * scale) / 2, scale};
}

FormPlacement PlaceForm(const Paper& paper) {
  const double scale =
      std::min({1.0, (paper.width - 2 * kMargin) / kFormWidth, (paper.height - 2 * kMargin) / kFormHeight});
  return {(paper.width - kFormWidth * scale) / 2 * kPoints, (paper.height - kFormHeight * scale) / 2 * kPoints, scale};
}

std::optional<std::string> FontProblem(const std::string& path) {
  FT_Face face = nullptr;
  std::string why = OpenFace(path, face);
  GlyphBox box;
  if (why.empty()) why = MeasureCodePage(face, path, box);
  if (face != nullptr) FT_Done_Face(face);
  if (why.empty()) return std::nullopt;
  return why;
}

std::string RenderPdf(const PrintedReport& report, const PdfLook& look) {
  std::string out;
  {
    Drawer drawer(look, out);
    if (report.OnLabels()) {
      const auto cards = CardsOf(report);
      const auto perSheet = static_cast<std::size_t>(std::max(1, look.labels.PerSheet()));
      for (std::size_t first = 0; first < cards.size(); first += perSheet)
        drawer.LabelPage(cards, first, std::min(perSheet, cards.size() - first));
      if (cards.empty()) drawer.LabelPage(cards, 0, 0);
    } else {
      std::vector<ChartPlace> charts;
      auto pages = report.charts.empty() ? LayOutForm(report) : LayOutWithCharts(report, charts);
      if (pages.empty()) pages.emplace_back();
      for (std::size_t p = 0; p < pages.size(); ++p) {
        std::vector<const ChartPlace*> on;
        for (const ChartPlace& c : charts)
          if (c.page == p) on.push_back(&c);
        drawer.FormPage(pages[p], on);
      }
    }
    drawer.Finish();
  }
  return out;
}

}  // namespace fairlog
