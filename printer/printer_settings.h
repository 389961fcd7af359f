#pragma once
// What the environment says about the printer: where reports go, in which
// form, on which paper, with which font, and the label sheet of the cards.
// A value the suite cannot use is refused when the program starts, with the
// variable named, rather than found out when the first report is done.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "printer/print_forms.h"
#include "system/printer_destination.h"

namespace fairlog {

// The printer cannot take a report, or a setting cannot be used; what()
// names the destination or the variable, and the reason.
struct PrinterError : std::runtime_error {
  explicit PrinterError(const std::string& message) : std::runtime_error(message) {}
};

struct Paper {
  std::string name;  // "Letter", "A4"
  double width = 0;  // inches
  double height = 0;
};
Paper LetterPaper();
Paper A4Paper();

// A sheet of labels, filled left to right, then down. Inches. The default
// is the common Letter sheet of shipping labels.
struct LabelSheet {
  int columns = 2;
  int rows = 5;
  double width = 4;
  double height = 2;
  double left = 0.156;
  double top = 0.5;
  double gapAcross = 0.188;
  double gapDown = 0;
  int PerSheet() const { return columns * rows; }
};

// The sheets that can be named in FAIRLOG_LABELS.
struct NamedLabelSheet {
  const char* name;
  LabelSheet sheet;
};
// letter-2x5: ten labels of 4 x 2 in; a4-2x7: fourteen of 99.1 x 38.1 mm;
// letter-3x6: the grid of 2 3/4 x 1 3/4 in that earlier versions used.
const std::vector<NamedLabelSheet>& NamedLabelSheets();
// The sheet that follows from the paper when none is set.
LabelSheet DefaultLabelSheet(const Paper& paper);

// A card is nine lines at 6 an inch and 27 columns at 10 an inch.
inline constexpr double kCardWidth = 2.7;
inline constexpr double kCardHeight = 1.5;
// Why the sheet cannot take the cards on the paper (a label smaller than a
// card, a grid that runs past the paper's edge), when it cannot.
std::optional<std::string> LabelSheetProblem(const LabelSheet& sheet, const Paper& paper);

inline constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline constexpr const char* kDefaultDestination = "PRINTER.TXT";

struct PrinterSettings {
  // A file or device, "|command words", or "lp:QUEUE".
  std::string destination = kDefaultDestination;
  std::optional<PrintForm> form;  // when set, the form whatever the destination
  Paper paper = LetterPaper();
  LabelSheet labels;
  std::string font = kDefaultFont;
  // Where a report that cannot be printed is saved, with the folder of
  // saved reports in the user's state folder when this one cannot be
  // written; empty: it is not saved, the failure is only thrown.
  std::string unprintedFolder;

  bool IsPipe() const { return destination.starts_with(kPrinterCommandPrefix); }
  // A print queue: each report goes to lp as a job of that queue (the
  // default one for "lp:"), named by the report's title.
  bool IsQueue() const { return destination.starts_with(kPrinterQueuePrefix); }
  std::string Queue() const { return destination.substr(kPrinterQueuePrefix.size()); }
  // Whether reports go to PRINTER.TXT, for want of FAIRLOG_PRINTER.
  bool IsDefaultFile() const { return destination == kDefaultDestination; }
  // The form set, or the one that follows from the destination: a pipe and
  // a queue get a PDF; a character device and a name with any other ending
  // the raw stream; ".txt" the text, ".pdf" a PDF (endings in either case).
  PrintForm FormToUse() const;
};

// What --help of a program that prints says of these variables.
inline constexpr const char* kPrinterVariablesHelp =
    "  FAIRLOG_PRINTER  where printouts go: lp:QUEUE for each report a job of\n"
    "                   that print queue, named by the report's title (lp: the\n"
    "                   default queue); a file or device to append to; or\n"
    "                   \"|command args\" to pipe each report into (no shell);\n"
    "                   unset: PRINTER.TXT in the league folder; %n in a file\n"
    "                   name numbers one file a report\n"
    "  FAIRLOG_PRINTER_FORM\n"
    "                   raw, text or pdf, whatever the destination; unset: a\n"
    "                   pipe and .pdf files get PDF, .txt files UTF-8 text,\n"
    "                   all else raw\n"
    "  FAIRLOG_PAPER    the PDF's paper, letter or a4; unset: PAPERSIZE, then\n"
    "                   /etc/papersize, then the locale's LC_PAPER, then letter\n"
    "  FAIRLOG_FONT     the PDF's font file (DejaVu Sans Mono by default)\n"
    "  FAIRLOG_LABELS   the label sheet of the cards in PDF: letter-2x5, a4-2x7,\n"
    "                   letter-3x6, or columns,rows,width,height,left,top\n"
    "                   [,gap across[,gap down]] in inches; unset: letter-2x5\n"
    "                   on Letter, a4-2x7 on A4\n";

// The environment as the programs read it; tests give their own.
using EnvLookup = std::function<const char*(const char*)>;

// FAIRLOG_PRINTER, FAIRLOG_PRINTER_FORM, FAIRLOG_PAPER (else PAPERSIZE, else
// the file papersizeFile, else the locale's LC_PAPER, else Letter),
// FAIRLOG_FONT and FAIRLOG_LABELS. Throws PrinterError naming the variable
// whose value cannot be used.
PrinterSettings ReadPrinterSettings(const EnvLookup& env, const std::string& papersizeFile = "/etc/papersize");
// The process's own environment.
const char* ProcessEnvironment(const char* name);
// Why a program that prints would refuse the settings of env at its start;
// empty when it would take them.
std::string PrinterSettingsProblem(const EnvLookup& env);

std::optional<PrintForm> ParseForm(std::string_view text);
std::optional<Paper> ParsePaper(std::string_view text);
// A named sheet, or "columns,rows,width,height,left,top[,gap across[,gap
// down]]" in inches.
std::optional<LabelSheet> ParseLabels(std::string_view text);

}  // namespace fairlog
