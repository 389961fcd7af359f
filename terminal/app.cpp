#include "terminal/app.h"

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include "system/clock.h"
#include "terminal/console.h"
#include "system/files.h"
#include "terminal/ncurses_terminal.h"
#include "printer/printer.h"
#include "system/program_start.h"
#include "system/signals.h"
#include "system/version.h"

namespace fairlog {
namespace {

constexpr const char* kLeagueVariable = "FAIRLOG_LEAGUE";

std::string UsageLine(const std::string& program) {
  return "Usage: " + program + " [--league DIR] | --help | --version";
}

// The command line: nothing, --league DIR, --help or --version.
struct CommandLine {
  std::optional<std::string> league;
  bool help = false;
  bool version = false;
  std::string error;  // a wrong command line, in one line
};

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  static const option kOptions[] = {
      {"league", required_argument, nullptr, 'l'},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'v'},
      {nullptr, 0, nullptr, 0},
  };
  opterr = 0;  // the messages are our own, with the program's name
  optind = 1;
  for (;;) {
    const int c = getopt_long(argc, argv, ":", kOptions, nullptr);
    if (c == -1) break;
    switch (c) {
      case 'l': line.league = optarg; break;
      case 'h': line.help = true; break;
      case 'v': line.version = true; break;
      case ':': line.error = std::string("option '") + argv[optind - 1] + "' needs a folder"; return line;
      default: line.error = std::string("unknown option '") + argv[optind - 1] + "'"; return line;
    }
  }
  if (optind < argc)
    line.error = std::string("unexpected argument '") + argv[optind] + "'";
  else if (line.league && line.league->empty())
    line.error = "option '--league' needs a folder";
  return line;
}

// Moves into the league folder named by --league or FAIRLOG_LEAGUE and hands
// it on, through the environment, to every program started from here. An
// empty result is fine; otherwise it says why the folder cannot be used.
std::string EnterLeagueFolder(const std::optional<std::string>& option) {
  std::string folder;
  if (option) {
    folder = *option;
  } else if (const char* v = std::getenv(kLeagueVariable); v != nullptr && *v != '\0') {
    folder = v;
  }
  if (folder.empty()) return "";
  const std::string path = AbsolutePath(folder);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "league folder " + path + ": " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "league folder " + path + ": " + std::strerror(ENOTDIR);
  // A printer file named relative to where the program was started stays
  // there, for this program and every one it hands over to.
  if (const char* printer = std::getenv("FAIRLOG_PRINTER");
      printer != nullptr && *printer != '\0' && *printer != '|' && *printer != '/')
    ::setenv("FAIRLOG_PRINTER", AbsolutePath(printer).c_str(), 1);
  if (::chdir(path.c_str()) != 0) return "league folder " + path + ": " + std::strerror(errno);
  ::setenv(kLeagueVariable, path.c_str(), 1);
  return "";
}

// Text wrapped at blanks into lines of at most 79 characters.
std::string Wrapped(const std::string& text) {
  constexpr std::size_t kWidth = 79;
  std::string out, line;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find(' ', from);
    if (to == std::string::npos) to = text.size();
    const std::string word = text.substr(from, to - from);
    if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    from = to + 1;
  }
  return out + line + "\n";
}

}  // namespace

std::string VersionLine(const std::string& program) {
  std::string line = program + " (Fairlog) " + FAIRLOG_VERSION;
  if (*FAIRLOG_COMMIT != '\0') line += ", commit " + std::string(FAIRLOG_COMMIT);
  return line;
}

std::string HelpText(const ProgramInfo& info) {
  const std::string name = info.name;
  std::string t;
  t += UsageLine(name) + "\n\n";
  t += Wrapped(name + " " + info.purpose) + "\n";
  t += "  --league DIR  work in the league folder DIR instead of the current folder;\n"
       "                DIR must exist (it is never created), a relative DIR is\n"
       "                taken from the current folder\n"
       "  --help        show this text and end\n"
       "  --version     show the version and end\n\n";
  t += "The league folder is DIR, else $FAIRLOG_LEAGUE, else the current folder.\n"
       "Every program started from a menu works in the same folder.\n\n";
  t += "Files in the league folder:\n";
  t += info.files;
  t += "\nEnvironment:\n"
       "  FAIRLOG_LEAGUE   the league folder when --league is not given\n";
  if (info.prints) {
    t += "  FAIRLOG_PRINTER  where printouts go: a file or device to append to, or\n"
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
  }
  t += "  NO_COLOR         set and not empty: no colours are sent\n"
       "  TERM             the terminal, which must be able to place the cursor\n"
       "  LC_ALL, LC_CTYPE, LANG\n"
       "                   the terminal's character set; with UTF-8 every glyph\n"
       "                   shows, otherwise lines may be single or plain ASCII\n\n";
  t += "Exit status:\n"
       "  0    ended from its menu, or replaced by another program of the suite\n"
       "  1    an error: a file, the printer, the terminal, or a league folder\n"
       "       that does not exist\n"
       "  2    a wrong command line\n"
       "  129  ended by SIGHUP (its terminal went away)\n"
       "  130  ended by SIGINT or Ctrl-C\n"
       "  143  ended by SIGTERM\n\n";
  t += "It needs a terminal of at least 80 columns by 25 rows. See " + name + "(1) and\nfairlog-league(5).\n";
  return t;
}

int RunProgram(const ProgramInfo& info, int argc, char** argv, const std::function<void(Services&)>& body) {
  const std::string name = info.name;
  const CommandLine line = ParseCommandLine(argc, argv);
  if (!line.error.empty()) {
    std::fprintf(stderr, "%s: %s\n%s\n", name.c_str(), line.error.c_str(), UsageLine(name).c_str());
    return kExitUsage;
  }
  if (line.help) {
    std::fputs(HelpText(info).c_str(), stdout);
    return kExitOk;
  }
  if (line.version) {
    std::printf("%s\n", VersionLine(name).c_str());
    return kExitOk;
  }
  // Everything that could make the program useless is looked at before the
  // terminal is taken and before any file is touched.
  std::string failure = EnterLeagueFolder(line.league);
  if (failure.empty()) failure = UnusableTerminal();
  if (!failure.empty()) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.c_str());
    return kExitError;
  }

  InstallSignalHandlers();
  int status = kExitOk;
  int endingSignal = 0;
  try {
    NcursesTerminal terminal;
    try {
      Console console(terminal);
      SystemClock clock;
      SystemPrinter printer(SystemPrinter::FromEnvironment());
      ExecStarter starter(terminal, ".");
      Services services{console, clock, printer, starter};
      body(services);
    } catch (const QuitRequested& quit) {
      endingSignal = quit.signal;
    } catch (const std::exception& e) {
      failure = e.what();
      status = kExitError;
    }
  } catch (const std::exception& e) {  // the terminal itself could not be had
    failure = e.what();
    status = kExitError;
  }
  if (!failure.empty()) std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.c_str());
  // Files closed and the terminal given back: the shell now learns of the signal.
  if (endingSignal != 0) {
    std::fflush(nullptr);
    return EndBySignal(endingSignal);
  }
  return status;
}

}  // namespace fairlog
