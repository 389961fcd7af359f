#pragma once
// The printer. A report is collected line by line as the report code makes
// it, and goes out whole when it ends (a report that prints as the operator
// types it goes out line by line to a character device in the raw form, as
// to the dot-matrix printer it was made for), in the form its destination takes:
// the raw stream of CP437 bytes with CR LF and the set-up bytes, UTF-8
// text, or a PDF. Where it goes is set by FAIRLOG_PRINTER: a file or device,
// "|command" to pipe each report into (started without a shell), or
// "lp:QUEUE", each report a job of the print queue by its title. Unset:
// PRINTER.TXT in the current folder.
#include <sys/types.h>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "printer/printed_report.h"
#include "printer/printer_settings.h"
#include "system/clock.h"

namespace fairlog {

// A report that could not be printed. The whole document was saved aside,
// in the form it was made for, where it could be (savedAs; empty, with the
// reason in saveProblem, when it could not be saved either). what() is the
// failure as a PrinterError gives it.
struct ReportNotPrinted : PrinterError {
  struct Details {
    std::string destination;
    std::string reason;
    std::string savedAs;
    std::string saveProblem;
  };
  ReportNotPrinted(const std::string& message, Details d) : PrinterError(message), details(std::move(d)) {}
  Details details;
};

class Printer {
 public:
  virtual ~Printer() = default;
  // The set-up of the lists: the printer skips lines over the perforation
  // at the foot of every page.
  void SkipOverPerforation(int lines);
  void Line(std::string_view text);
  // A chart below the lines so far, in the PDF form only.
  void Chart(PrintedChart chart);
  // The lines from here to the next label, or to the end, are one card.
  void StartLabel();
  // For a report printed as it is typed (the tee-off schedules): sends the
  // lines so far where the destination takes them so, a character device in
  // the raw form; anywhere else they wait for the end of the report. kind
  // names the report, as for EndReport.
  void SendSoFar(std::string_view kind = "report");
  // Ends one report and sends it whole (or its rest); kind names it
  // ("roster", "cards"). A report with nothing in it sends nothing. A
  // report still open when the printer goes (the program ended by a signal
  // part way) is dropped, not sent in part.
  void EndReport(std::string_view kind = "report");

  // Why the destination cannot take a report, when it cannot; the menus
  // that lead to reports show it before any dialogue starts.
  virtual std::optional<std::string> Problem() const { return std::nullopt; }
  // Where the last report went when that is a file the operator did not
  // name (PRINTER.TXT, for want of FAIRLOG_PRINTER), once: the menu the
  // report returns to says so.
  virtual std::optional<std::string> TakeWhereItWent() { return std::nullopt; }

 protected:
  virtual void Deliver(const PrintedReport& report) = 0;
  // Whether the destination takes a report in parts as it is made.
  virtual bool TakesParts() const { return false; }

 private:
  PrintedReport report_;
};

// The calls a printer file is written with; a test puts failing ones in.
struct PrinterFileCalls {
  ssize_t (*write)(int fd, const void* bytes, std::size_t count);
  int (*ftruncate)(int fd, off_t length);
};
PrinterFileCalls SystemFileCalls();

class SystemPrinter : public Printer {
 public:
  explicit SystemPrinter(PrinterSettings settings, PrinterFileCalls calls = SystemFileCalls());
  // destination as in FAIRLOG_PRINTER, the rest as without the variables;
  // empty means PRINTER.TXT.
  explicit SystemPrinter(const std::string& destination);
  // Throws PrinterError for a value that cannot be used. A report that
  // cannot be printed is saved in unprintedFolder (of the current folder).
  static PrinterSettings FromEnvironment(const std::string& unprintedFolder);

  std::optional<std::string> Problem() const override;
  std::optional<std::string> TakeWhereItWent() override { return std::exchange(wentTo_, std::nullopt); }
  const PrinterSettings& Settings() const { return settings_; }
  // The clock that dates the PDF's title; the system's unless a test gives one.
  void UseClock(Clock& clock) { clock_ = &clock; }

 protected:
  void Deliver(const PrintedReport& report) override;
  bool TakesParts() const override;

 private:
  std::string Render(const PrintedReport& report, PrintForm form) const;
  // "Fairlog roster 2027-01-01": the PDF's title and the print job's name.
  std::string Title(const PrintedReport& report) const;
  void Send(const PrintedReport& report, const std::string& bytes, PrintForm form) const;
  [[noreturn]] void Fail(const std::string& what, int err) const;
  [[noreturn]] void KeepUnprinted(const PrintedReport& report, const std::string& bytes, PrintForm form,
                                  const PrinterError& failure) const;
  std::string SaveUnprinted(const std::string& folder, const std::string& name, const std::string& bytes) const;
  void Append(const std::string& path, const std::string& bytes) const;
  void WriteNewFile(const std::string& bytes) const;
  void MakeFolder() const;
  void Pipe(std::vector<std::string> words, const std::string& bytes) const;

  PrinterSettings settings_;
  PrinterFileCalls calls_;
  SystemClock systemClock_;
  Clock* clock_ = &systemClock_;
  std::optional<std::string> fontProblem_;
  std::optional<std::string> wentTo_;
};

// Builds printed lines with the column rule of the suite: a text placed at
// column c is preceded by blanks up to c; when the line already reaches past
// c, the line is ended first and the text goes to column c of the next line.
class PrintWriter {
 public:
  explicit PrintWriter(Printer& printer) : printer_(printer) {}
  PrintWriter& Tab(int column);
  PrintWriter& Text(std::string_view text);
  PrintWriter& EndLine();
  // A chart below the lines so far (a line begun is ended first).
  PrintWriter& Chart(PrintedChart chart);

 private:
  Printer& printer_;
  std::string line_;
};

}  // namespace fairlog
