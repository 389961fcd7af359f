#pragma once
// The line printer: text lines ended by CR LF, and raw bytes. Where the bytes
// go is set by FAIRLOG_PRINTER: a file or device to append to, or "|command"
// to pipe each report into (started without a shell). Unset: PRINTER.TXT in
// the current folder.
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/unique_fd.h"

namespace fairlog {

// The printer cannot be written; what() names the destination and the reason.
struct PrinterError : std::runtime_error {
  explicit PrinterError(const std::string& message) : std::runtime_error(message) {}
};

class Printer {
 public:
  virtual ~Printer() = default;
  virtual void Raw(std::string_view bytes) = 0;
  void Line(std::string_view text);
  // Ends one report: a pipe is closed so that the queue takes it at once.
  virtual void EndReport() {}
};

class SystemPrinter : public Printer {
 public:
  // destination as in FAIRLOG_PRINTER; empty means PRINTER.TXT
  explicit SystemPrinter(std::string destination);
  ~SystemPrinter() override;
  void Raw(std::string_view bytes) override;
  void EndReport() override;
  static std::string FromEnvironment();

 private:
  void Open();
  [[noreturn]] void Fail(const std::string& what, int err);
  std::string destination_;
  UniqueFd fd_;
  pid_t child_ = -1;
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

 private:
  Printer& printer_;
  std::string line_;
};

}  // namespace fairlog
