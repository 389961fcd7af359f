#include "printer/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

#include "printer/pdf_form.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "system/unique_fd.h"
#include "text/text.h"

extern char** environ;

namespace fairlog {

void Printer::SkipOverPerforation(int lines) { report_.skipOverPerforation = lines; }

void Printer::Line(std::string_view text) { report_.lines.emplace_back(text); }

void Printer::Chart(PrintedChart chart) {
  chart.afterLine = report_.lines.size();
  report_.charts.push_back(std::move(chart));
}

void Printer::StartLabel() { report_.labelStarts.push_back(report_.lines.size()); }

void Printer::SendSoFar(std::string_view kind) {
  if (report_.lines.empty() || !TakesParts()) return;
  // The set-up goes with the first part only: the parts make the stream the
  // whole report would have made.
  PrintedReport part = std::exchange(report_, PrintedReport{});
  part.kind = kind;
  Deliver(part);
}

void Printer::EndReport(std::string_view kind) {
  PrintedReport report = std::exchange(report_, PrintedReport{});
  report.kind = kind;
  if (!report.Empty()) Deliver(report);
}

PrinterFileCalls SystemFileCalls() { return {::write, ::ftruncate}; }

PrinterSettings SystemPrinter::FromEnvironment(const std::string& unprintedFolder) {
  PrinterSettings s = ReadPrinterSettings(ProcessEnvironment);
  // The league folder is the current one when the printer is built.
  s.unprintedFolder = AbsolutePath(unprintedFolder);
  return s;
}

SystemPrinter::SystemPrinter(PrinterSettings settings, PrinterFileCalls calls)
    : settings_(std::move(settings)), calls_(calls) {
  if (settings_.destination.empty()) settings_.destination = kDefaultDestination;
  // The font is looked at once, here: loaded, monospaced, every glyph of
  // the code page.
  if (settings_.FormToUse() == PrintForm::Pdf) fontProblem_ = FontProblem(settings_.font);
}

SystemPrinter::SystemPrinter(const std::string& destination)
    : SystemPrinter([&] {
        PrinterSettings s;
        s.destination = destination;
        return s;
      }()) {}

void SystemPrinter::Fail(const std::string& what, int err) const {
  std::string msg = "printer " + settings_.destination + ": " + what;
  if (err != 0) msg += ": " + std::string(std::strerror(err));
  throw PrinterError(msg);
}

namespace {

constexpr std::string_view kNumber = "%n";

// The print queue's command (CUPS's, and others that take its options).
constexpr const char* kLp = "lp";

bool IsNumbered(const std::string& destination) { return destination.find(kNumber) != std::string::npos; }

std::string Numbered(const std::string& pattern, int n) {
  std::string out;
  for (std::size_t at = 0;;) {
    const auto next = pattern.find(kNumber, at);
    out += pattern.substr(at, next - at);
    if (next == std::string::npos) return out;
    out += std::to_string(n);
    at = next + kNumber.size();
  }
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsCharacterDevice(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

std::vector<std::string> CommandWords(const std::string& destination) {
  std::vector<std::string> words;
  std::istringstream in(destination.substr(1));
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Where execvp would find the command; errno-like reason when nowhere.
int FindCommand(const std::string& name) {
  auto runnable = [](const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    return ::faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) == 0 ? 0 : errno;
  };
  if (name.find('/') != std::string::npos) return runnable(name);
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  int reason = ENOENT;
  for (std::size_t at = 0; at <= dirs.size();) {
    auto colon = dirs.find(':', at);
    if (colon == std::string::npos) colon = dirs.size();
    std::string dir = dirs.substr(at, colon - at);
    if (dir.empty()) dir = ".";
    const int r = runnable(dir + "/" + name);
    if (r == 0) return 0;
    if (r != ENOENT && r != ENOTDIR) reason = r;
    at = colon + 1;
  }
  return reason;
}

// The folder itself, or the nearest folder above it that is there: where a
// missing folder of a destination would be made.
std::string NearestFolder(std::string folder) {
  struct stat st {};
  while (::stat(folder.c_str(), &st) != 0 && errno == ENOENT && folder != "." && folder != "/")
    folder = FolderOf(folder);
  return folder;
}

int CanWriteFolder(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Puts the file temp in place under the first of names(1), names(2), ...
// that is not taken, exclusively (a name another program took meanwhile is
// passed by); 0, or the errno of the failure with its name in placed.
int PlaceExclusively(const std::string& temp, const std::function<std::string(int)>& names, std::string& placed) {
  for (int n = 1;; ++n) {
    placed = names(n);
    int rc = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, placed.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
      rc = ::link(temp.c_str(), placed.c_str());
      if (rc == 0) ::unlink(temp.c_str());
    }
    if (rc == 0) return 0;
    if (errno != EEXIST) return errno;
  }
}

// SIGPIPE held back while a report goes into a pipe, so that a command that
// ends early is a write error here, never the end of the program.
class PipeSignalHold {
 public:
  PipeSignalHold() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &saved_);
  }
  ~PipeSignalHold() {
    const timespec none{0, 0};
    while (sigtimedwait(&pipe_, nullptr, &none) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  PipeSignalHold(const PipeSignalHold&) = delete;
  PipeSignalHold& operator=(const PipeSignalHold&) = delete;

 private:
  sigset_t pipe_;
  sigset_t saved_;
};

}  // namespace

std::optional<std::string> SystemPrinter::Problem() const {
  const std::string& d = settings_.destination;
  const std::string prefix = "printer " + d + ": ";
  const PrintForm form = settings_.FormToUse();
  if (form == PrintForm::Pdf && fontProblem_) return prefix + *fontProblem_;
  if (settings_.IsPipe() || settings_.IsQueue()) {
    const auto words = settings_.IsQueue() ? std::vector<std::string>{kLp} : CommandWords(d);
    if (words.empty()) return prefix + "no command after |";
    if (const int err = FindCommand(words[0]))
      return prefix + "the command " + words[0] + " cannot be started: " + std::strerror(err);
    return std::nullopt;
  }
  const bool device = IsCharacterDevice(d);
  // A new file is made in the folder: a numbered one, a PDF put in place
  // by a rename, or a file that is not there yet.
  struct stat st {};
  const bool exists = !IsNumbered(d) && ::stat(d.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return prefix + "cannot be written: " + std::strerror(EISDIR);
  const bool renamedInPlace = form == PrintForm::Pdf && !device;
  if (!exists || renamedInPlace || IsNumbered(d)) {
    // A folder that is not there yet is made where it can be.
    if (const int err = CanWriteFolder(NearestFolder(FolderOf(d))))
      return prefix + "cannot be written: " + std::strerror(err);
  }
  if (exists && !renamedInPlace && ::faccessat(AT_FDCWD, d.c_str(), W_OK, AT_EACCESS) != 0)
    return prefix + "cannot be written: " + std::strerror(errno);
  return std::nullopt;
}

std::string SystemPrinter::Render(const PrintedReport& report, PrintForm form) const {
  switch (form) {
    case PrintForm::Raw: return RenderRaw(report);
    case PrintForm::Text: return RenderText(report, settings_.labels.PerSheet());
    case PrintForm::Pdf: break;
  }
  try {
    return RenderPdf(report, {settings_.paper, settings_.labels, settings_.font, Title(report)});
  } catch (const RenderError& e) {
    Fail(std::string("cannot make the PDF: ") + e.what(), 0);
  }
}

std::string SystemPrinter::Title(const PrintedReport& report) const {
  const DateTime now = clock_->Now();
  char date[16];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.year, now.month, now.day);
  return "Fairlog " + report.kind + " " + date;
}

void SystemPrinter::Deliver(const PrintedReport& report) {
  const PrintForm form = settings_.FormToUse();
  // A list backed out at its first prompt leaves its set-up alone. The raw
  // stream to a file or device keeps it, as the design sends it; nothing
  // else has a page to show for it, and no print job is started for it.
  if (report.lines.empty() && (form != PrintForm::Raw || settings_.IsPipe())) return;
  // The whole document first: a renderer that fails has started and
  // written nothing. A font that fails leaves the report as text.
  std::string bytes;
  try {
    bytes = Render(report, form);
  } catch (const PrinterError& e) {
    KeepUnprinted(report, RenderText(report, settings_.labels.PerSheet()), PrintForm::Text, e);
  }
  try {
    Send(report, bytes, form);
  } catch (const PrinterError& e) {
    KeepUnprinted(report, bytes, form, e);
  }
  if (settings_.IsDefaultFile()) wentTo_ = AbsolutePath(settings_.destination);
}

void SystemPrinter::Send(const PrintedReport& report, const std::string& bytes, PrintForm form) const {
  if (settings_.IsPipe()) {
    Pipe(CommandWords(settings_.destination), bytes);
  } else if (settings_.IsQueue()) {
    // lp -d QUEUE -t TITLE: the job named by the report, not "(stdin)"; the
    // printer's own stream marked raw, so that the queue sends it as it is.
    std::vector<std::string> words = {kLp};
    if (!settings_.Queue().empty()) words.insert(words.end(), {"-d", settings_.Queue()});
    if (form == PrintForm::Raw) words.insert(words.end(), {"-o", "raw"});
    words.insert(words.end(), {"-t", Title(report)});
    Pipe(std::move(words), bytes);
  } else if (IsNumbered(settings_.destination) ||
             (form == PrintForm::Pdf && !IsCharacterDevice(settings_.destination))) {
    MakeFolder();
    WriteNewFile(bytes);
  } else {
    MakeFolder();
    Append(settings_.destination, bytes);
  }
}

// The folder of a file destination, with those above it, when it is not
// there yet (printouts/report%n.pdf in a new league).
void SystemPrinter::MakeFolder() const {
  const std::string folder = FolderOf(settings_.destination);
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) Fail("cannot make the folder " + folder, ec.value());
  UniqueFd parent(::open(NearestFolder(FolderOf(folder)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parent.Valid()) ::fsync(parent.Get());
}

bool SystemPrinter::TakesParts() const {
  const std::string& d = settings_.destination;
  return settings_.FormToUse() == PrintForm::Raw && !settings_.IsPipe() && !IsNumbered(d) && IsCharacterDevice(d);
}

namespace {

const char* Ending(PrintForm form) {
  switch (form) {
    case PrintForm::Pdf: return ".pdf";
    case PrintForm::Text: return ".txt";
    case PrintForm::Raw: break;
  }
  return ".prn";
}

// The folder of saved reports in the user's state folder.
std::string StateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && *state == '/') return std::string(state) + "/fairlog";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::string(home) + "/.local/state/fairlog";
  return "";
}

}  // namespace

// The report is saved whole under Unprinted/ (else the state folder) and
// the failure thrown with where it went.
void SystemPrinter::KeepUnprinted(const PrintedReport& report, const std::string& bytes, PrintForm form,
                                  const PrinterError& failure) const {
  if (settings_.unprintedFolder.empty()) throw failure;
  const std::string prefix = "printer " + settings_.destination + ": ";
  std::string reason = failure.what();
  if (reason.starts_with(prefix)) reason.erase(0, prefix.size());
  const DateTime t = clock_->Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  const std::string name = std::string(stamp) + "-" + report.kind;
  std::string savedAs, saveProblem;
  for (const std::string& folder : {settings_.unprintedFolder, StateFolder()}) {
    if (folder.empty()) continue;
    try {
      savedAs = SaveUnprinted(folder, name + Ending(form), bytes);
      break;
    } catch (const PrinterError& e) {
      if (saveProblem.empty()) saveProblem = e.what();
    }
  }
  if (!savedAs.empty()) saveProblem.clear();
  throw ReportNotPrinted(failure.what(), {settings_.destination, reason, savedAs, saveProblem});
}

// The report in one write, or not at all: when the write fails, a file is
// cut back to the length it had (one the write made is removed again), and
// the cut is checked.
void SystemPrinter::Append(const std::string& path, const std::string& bytes) const {
  bool made = false;
  // A terminal line as the device never becomes the program's controlling terminal.
  constexpr int kFlags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY;
  UniqueFd fd(::open(path.c_str(), kFlags));
  if (!fd.Valid() && errno == ENOENT) {
    fd.Reset(::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0644));
    made = fd.Valid();
    if (!fd.Valid() && errno == EEXIST) fd.Reset(::open(path.c_str(), kFlags));
  }
  if (!fd.Valid()) Fail("cannot open", errno);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) Fail("cannot open", errno);
  const bool regular = S_ISREG(st.st_mode);
  const off_t oldLength = st.st_size;

  std::size_t done = 0;
  int err = 0;
  while (done < bytes.size() && err == 0) {
    // A device may take a report in parts; a file that takes only part (a
    // full disk) gives its reason at the next write.
    const ssize_t n = calls_.write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n == 0)
      err = EIO;
    else if (errno != EINTR)
      err = errno;
  }
  if (err == 0 && regular && ::fsync(fd.Get()) != 0) err = errno;
  if (err == 0) err = fd.Close();
  if (err == 0) return;

  std::string cut;
  if (regular && made) {
    fd.Reset();
    ::unlink(path.c_str());
  } else if (regular) {
    const std::string length = std::to_string(oldLength);
    // The descriptor may be gone after a close that failed; the name serves then.
    const int rc = fd.Valid() ? calls_.ftruncate(fd.Get(), oldLength) : ::truncate(path.c_str(), oldLength);
    struct stat after {};
    if (rc != 0) {
      cut = "; cutting the file back to its " + length + " bytes failed: " + std::strerror(errno);
    } else if ((fd.Valid() ? ::fstat(fd.Get(), &after) : ::stat(path.c_str(), &after)) != 0 ||
               after.st_size != oldLength) {
      cut = "; the file could not be cut back to its " + length + " bytes";
    }
  }
  Fail("cannot write: " + std::string(std::strerror(err)) + cut, 0);
}

// The document written beside its name and put in place by a rename, so
// that the name only ever holds a whole one. A name with %n takes the
// smallest number from 1 whose file does not exist.
void SystemPrinter::WriteNewFile(const std::string& bytes) const {
  const std::string& d = settings_.destination;
  const std::string folder = FolderOf(d);
  std::string temp;
  UniqueFd fd;
  static unsigned serial = 0;
  for (int tries = 0; !fd.Valid(); ++tries) {
    temp = folder + "/." + BaseOf(d) + "." + std::to_string(::getpid()) + "." + std::to_string(++serial) + ".part";
    fd.Reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!fd.Valid() && (errno != EEXIST || tries > 100)) Fail("cannot write", errno);
  }
  auto failAside = [&](const std::string& what, int err) {
    fd.Reset();
    ::unlink(temp.c_str());
    Fail(what, err);
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = calls_.write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) failAside("cannot write", n < 0 ? errno : EIO);
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd.Get()) != 0) failAside("cannot write", errno);
  if (const int err = fd.Close()) failAside("cannot write", err);

  if (!IsNumbered(d)) {
    if (::rename(temp.c_str(), d.c_str()) != 0) failAside("cannot write", errno);
  } else {
    std::string name;
    if (const int err = PlaceExclusively(
            temp, [&](int n) { return Numbered(d, n); }, name))
      failAside("cannot write " + name, err);
  }
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Valid()) ::fsync(dir.Get());
}

// The document whole in folder (made when absent, never through a link at
// its own name) under name, or name-2, name-3 ... when it is taken: written
// aside, flushed, put in place exclusively. Returns the path; throws
// PrinterError naming what failed.
std::string SystemPrinter::SaveUnprinted(const std::string& folder, const std::string& name,
                                         const std::string& bytes) const {
  auto fail = [&](const std::string& what, int err) -> std::string {
    throw PrinterError(what + ": " + std::strerror(err));
  };
  // The folders above it are the user's; the folder itself an entry of
  // the one above, as every file of the league is.
  const std::string above = FolderPart(folder), here = NamePart(folder);
  std::error_code ec;
  std::filesystem::create_directories(above, ec);
  if (ec) fail(above, ec.value());
  static unsigned serial = 0;
  const std::string temp =
      here + "/." + name + "." + std::to_string(::getpid()) + "." + std::to_string(++serial) + ".part";
  UniqueFd fd;
  try {
    MakeEntryFolder(above, here);
    fd = OpenEntry(above, temp, O_WRONLY | O_CREAT | O_EXCL);
  } catch (const FileError& e) {
    throw PrinterError(e.what());
  }
  if (!fd.Valid()) fail(folder, errno);
  int err = 0;
  for (std::size_t done = 0; done < bytes.size() && err == 0;) {
    const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n == 0 || errno != EINTR)
      err = n == 0 ? EIO : errno;
  }
  if (err == 0 && ::fsync(fd.Get()) != 0) err = errno;
  if (err == 0) err = fd.Close();
  auto drop = [&] {
    try {
      RemoveEntry(above, temp);
    } catch (const FileError&) {
    }
  };
  const auto dot = name.rfind('.');
  std::string placed;
  for (int n = 1; err == 0; ++n) {
    placed = n == 1 ? name : name.substr(0, dot) + "-" + std::to_string(n) + name.substr(dot);
    err = RenameEntryCall(above, temp, here + "/" + placed, RENAME_NOREPLACE);
    if (err == EINVAL || err == ENOSYS || err == ENOTSUP) {
      err = LinkEntryCall(above, temp, here + "/" + placed);
      if (err == 0) drop();
    }
    if (err == 0) break;
    if (err == EEXIST) err = 0;
  }
  if (err != 0) {
    fd.Reset();
    drop();
    fail(folder + "/" + name, err);
  }
  try {
    SyncEntryFolder(above, here);
  } catch (const FileError&) {
    // The report is in place; a folder that cannot be flushed is no failure of the printer's.
  }
  return folder + "/" + placed;
}

namespace {

constexpr std::size_t kKeptErrors = 4096;  // of the command's standard error

// The first line of what the command said on its standard error, with any
// control character made a blank.
std::string FirstLine(const std::string& said) {
  std::string line = said.substr(0, said.find('\n'));
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return Trim(line);
}

}  // namespace

// The command gets the whole document on its standard input, and no other
// descriptor of the program: only 0, 1 and 2 (its output goes to /dev/null,
// away from the full-screen terminal; its errors come back here, the first
// 4 KB kept, for the message when it fails).
void SystemPrinter::Pipe(std::vector<std::string> words, const std::string& bytes) const {
  if (words.empty()) Fail("no command after |", 0);
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  int pipeFds[2], errFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) Fail("cannot make a pipe", errno);
  UniqueFd readEnd(pipeFds[0]);
  UniqueFd writeEnd(pipeFds[1]);
  if (::pipe2(errFds, O_CLOEXEC) != 0) Fail("cannot make a pipe", errno);
  UniqueFd errRead(errFds[0]);
  UniqueFd errWrite(errFds[1]);

  const PipeSignalHold hold;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, readEnd.Get(), 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errWrite.Get(), 2);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, pipeDefault;
  sigemptyset(&none);
  sigemptyset(&pipeDefault);
  sigaddset(&pipeDefault, SIGPIPE);  // ignored here; the command gets it as usual
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &pipeDefault);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int spawnErr = ::posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (spawnErr != 0) Fail("the command " + words[0] + " could not be started", spawnErr);
  readEnd.Reset();
  errWrite.Reset();

  // The document in and the errors out at once, so that a command that
  // says much before it reads never waits on us, nor we on it.
  ::fcntl(writeEnd.Get(), F_SETFL, ::fcntl(writeEnd.Get(), F_GETFL) | O_NONBLOCK);
  std::string said;
  int writeErr = 0, closeErr = 0;
  std::size_t done = 0;
  bool writing = true;
  while (writing || errRead.Valid()) {
    if (writing && done == bytes.size()) {
      closeErr = writeEnd.Close();
      writing = false;
      continue;
    }
    pollfd fds[2] = {{writing ? writeEnd.Get() : -1, POLLOUT, 0}, {errRead.Get(), POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      writeErr = errno;
      break;
    }
    if (writing && (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t n = ::write(writeEnd.Get(), bytes.data() + done, bytes.size() - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
        writeErr = errno;
        writeEnd.Reset();
        writing = false;
      }
    }
    if ((fds[1].revents & (POLLIN | POLLERR | POLLHUP)) != 0) {
      char buf[4096];
      const ssize_t n = ::read(errRead.Get(), buf, sizeof buf);
      if (n > 0 && said.size() < kKeptErrors)
        said.append(buf, std::min(static_cast<std::size_t>(n), kKeptErrors - said.size()));
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) errRead.Reset();
    }
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const std::string told = FirstLine(said);
  const std::string because = told.empty() ? "" : ": " + told;
  if (!WIFEXITED(status)) Fail("the command was stopped by a signal" + because, 0);
  if (WEXITSTATUS(status) == 127) Fail("the command " + words[0] + " could not be started" + because, 0);
  if (WEXITSTATUS(status) != 0)
    Fail("the command ended with status " + std::to_string(WEXITSTATUS(status)) + because, 0);
  if (writeErr == EPIPE) Fail("the command ended before it took the whole report", 0);
  if (writeErr != 0) Fail("cannot write", writeErr);
  if (closeErr != 0) Fail("cannot close", closeErr);
}

PrintWriter& PrintWriter::Tab(int column) {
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

PrintWriter& PrintWriter::Chart(PrintedChart chart) {
  if (!line_.empty()) EndLine();
  printer_.Chart(std::move(chart));
  return *this;
}

}  // namespace fairlog
