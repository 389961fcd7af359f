/*
 * Sends printed text to a file or to a command's standard input, opened at the first write and
 * closed by EndReport, so that several writes share one report. The descriptor and the child's
 * process id are the shared state: while the descriptor is invalid no report is open, and the next
 * Raw opens one. A failure drops both and throws PrinterError. PrintWriter collects a line in
 * memory and passes it on whole.
 */
#include "platform/printer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fairlog {

void Printer::Line(std::string_view text) {
  std::string s(text);
  s += "\r\n";
  Raw(s);
}

std::string SystemPrinter::FromEnvironment() {
  const char* v = std::getenv("FAIRLOG_PRINTER");
  return v ? v : "";
}

SystemPrinter::SystemPrinter(std::string destination) : destination_(std::move(destination)) {
  if (destination_.empty()) destination_ = "PRINTER.TXT";
}

SystemPrinter::~SystemPrinter() {
  // An exception leaving a destructor would end the program, so a failed last report goes
  // unreported here.
  try {
    EndReport();
  } catch (const PrinterError&) {
  }
}

void SystemPrinter::Fail(const std::string& what, int err) {
  // Closing first gives the command its end of file; waiting first could block for good.
  fd_.Reset();
  if (child_ > 0) ::waitpid(child_, nullptr, 0);
  child_ = -1;
  std::string msg = "printer " + destination_ + ": " + what;
  if (err != 0) msg += ": " + std::string(std::strerror(err));
  throw PrinterError(msg);
}

void SystemPrinter::Open() {
  if (destination_[0] != '|') {
    fd_.Reset(::open(destination_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
    if (!fd_.Valid()) Fail("cannot open", errno);
    return;
  }
  std::vector<std::string> words;
  std::istringstream in(destination_.substr(1));
  for (std::string w; in >> w;) words.push_back(w);
  if (words.empty()) Fail("no command after |", 0);
  int pipeFds[2];
  // Close-on-exec keeps the command from inheriting the write end, which would stop it ever seeing
  // end of file; the dup2 copy on descriptor 0 stays open.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) Fail("cannot make a pipe", errno);
  UniqueFd readEnd(pipeFds[0]);
  fd_.Reset(pipeFds[1]);
  pid_t pid = ::fork();
  if (pid < 0) Fail("cannot start the command", errno);
  if (pid == 0) {
    ::dup2(readEnd.Get(), 0);
    int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
      ::dup2(devNull, 1);
      ::dup2(devNull, 2);
    }
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  child_ = pid;
}

void SystemPrinter::Raw(std::string_view bytes) {
  if (!fd_.Valid()) Open();
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot write", errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

void SystemPrinter::EndReport() {
  if (!fd_.Valid()) return;
  const int err = fd_.Close();
  if (child_ > 0) {
    int status = 0;
    while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
    }
    // Cleared before Fail, which would otherwise wait for a process already collected.
    child_ = -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::string why = WIFEXITED(status) ? "the command ended with status " + std::to_string(WEXITSTATUS(status))
                                          : "the command was stopped by a signal";
      // 127 is what the child in Open exits with when execvp fails.
      if (WIFEXITED(status) && WEXITSTATUS(status) == 127) why = "the command could not be started";
      Fail(why, 0);
    }
  } else if (err != 0) {
    Fail("cannot close", err);
  }
}

PrintWriter& PrintWriter::Tab(int column) {
  // size + 1 is the next free column: with "ABCD", Tab(5) adds nothing, while Tab(4) ends the line
  // and puts three blanks on the next.
  if (static_cast<int>(line_.size()) + 1 > column) EndLine();
  while (static_cast<int>(line_.size()) + 1 < column) line_ += ' ';
  return *this;
}

PrintWriter& PrintWriter::Text(std::string_view text) {
  line_ += text;
  return *this;
}

PrintWriter& PrintWriter::EndLine() {
  printer_.Line(line_);
  line_.clear();
  return *this;
}

}  // namespace fairlog
