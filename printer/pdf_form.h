#pragma once
// The PDF form, drawn with cairo: the continuous form's pages, 80 columns at
// 10 characters an inch by 66 lines at 6 lines an inch, scaled as a whole to
// fit the paper inside margins of a quarter inch and centred; or, for a card
// run, sheets of labels at their true size. Every glyph sits in a cell of
// its own, from a font loaded from its file.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "printer/printed_report.h"
#include "printer/printer_settings.h"

namespace fairlog {

// The PDF could not be made; what() gives the reason.
struct RenderError : std::runtime_error {
  explicit RenderError(const std::string& message) : std::runtime_error(message) {}
};

struct PdfLook {
  Paper paper = LetterPaper();
  LabelSheet labels;
  std::string font = kDefaultFont;
  std::string title;  // "Fairlog roster 2026-12-24"; the author is left empty
};

// The whole document. Throws RenderError.
std::string RenderPdf(const PrintedReport& report, const PdfLook& look);

// Why the font cannot be used, when it cannot: it must load, be monospaced
// and have a glyph for every character of code page 437.
std::optional<std::string> FontProblem(const std::string& path);

// Where the form lies on the paper, in points from the page's top left.
struct FormPlacement {
  double x = 0;
  double y = 0;
  double scale = 1;
};
FormPlacement PlaceForm(const Paper& paper);

// What a card keeps clear of its label's edges on every side, in inches
// (1 mm: a sheet fed a millimetre off still has every line on its label).
inline constexpr double kLabelClearance = 1 / 25.4;

// Where a card's lines lie on a label of width by height points, in points
// from the label's top left, and their scale: the text at 10 characters an
// inch from the label's left edge and in the middle of its height, as large
// as the label takes with kLabelClearance free around the glyphs; smaller
// only where the card would not fit so (nine lines at 6 an inch are the
// whole height of an A4 label of 38.1 mm).
struct CardPlacement {
  double x = 0;
  double y = 0;
  double scale = 1;
};
CardPlacement PlaceCard(const std::vector<std::string>& lines, double width, double height);

}  // namespace fairlog
