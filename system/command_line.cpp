/*
 * Turns the arguments into a CommandLine, moves the process into the league folder and builds the
 * usage, version and help texts. Parsing only records what was asked or the first error; its
 * league value is then meant for EnterLeagueFolder, which changes the current folder and the
 * environment of the whole process, so relative paths used afterwards start from the league
 * folder. Errors come back as text, and nothing here prints or exits.
 */
#include "system/command_line.h"

#include <getopt.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "system/files.h"
#include "system/printer_destination.h"
#include "system/suite_programs.h"
#include "system/version.h"

namespace fairlog {
namespace {

// HelpText spells this name out in its own literals, so a rename has to be made there as well.
constexpr const char* kLeagueVariable = "FAIRLOG_LEAGUE";

}  // namespace

std::string UsageLine(const std::string& program) {
  return "Usage: " + program + " [--league DIR] | -h | --help | -V | --version";
}

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine line;
  static const option kOptions[] = {
      {"league", required_argument, nullptr, 'l'},
      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  opterr = 0;  // the messages are our own, with the program's name
  // getopt_long keeps its position in this global; resetting it makes each call start at the first
  // argument.
  optind = 1;
  for (;;) {
    // The leading colon makes a missing argument come back as ':' instead of '?', which gives it
    // its own message. 'l' is not among the short options, so "-l" is refused as unknown.
    const int c = getopt_long(argc, argv, ":hV", kOptions, nullptr);
    if (c == -1) break;
    switch (c) {
      // Given twice, the last --league wins. "--league=" arrives here as an empty string and is
      // refused after the loop.
      case 'l': line.league = optarg; break;
      case 'h': line.help = true; break;
      case 'V': line.version = true; break;
      // The scan has already moved past the option, so it stands just before optind.
      case ':': line.error = std::string("option '") + argv[optind - 1] + "' needs a folder"; return line;
      default: line.error = std::string("unknown option '") + argv[optind - 1] + "'"; return line;
    }
  }
  // Only the first leftover argument is named. help or version may already be set beside this
  // error, so a caller has to choose which it looks at first.
  if (optind < argc)
    line.error = std::string("unexpected argument '") + argv[optind] + "'";
  else if (line.league && line.league->empty())
    line.error = "option '--league' needs a folder";
  return line;
}

std::string EnterLeagueFolder(const std::optional<std::string>& option) {
  std::string folder;
  // The option hides the variable altogether, and a variable set to an empty string counts as not
  // set.
  if (option) {
    folder = *option;
  } else if (const char* v = std::getenv(kLeagueVariable); v != nullptr && *v != '\0') {
    folder = v;
  }
  // With no folder named, the current folder and the environment stay as they were.
  if (folder.empty()) return "";
  // The exported path has to be absolute, because the next program starts inside the folder:
  // "league" given in /srv would there mean /srv/league/league.
  const std::string path = AbsolutePath(folder);
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "league folder " + path + ": " + std::strerror(errno);
  // stat succeeded and so left no error to report; the text for ENOTDIR is asked for directly.
  if (!S_ISDIR(st.st_mode)) return "league folder " + path + ": " + std::strerror(ENOTDIR);
  // A printer file named relative to where the program was started stays
  // there, for this program and every one it hands over to.
  if (const char* printer = std::getenv("FAIRLOG_PRINTER");
      printer != nullptr && NamesPrinterFile(printer) && *printer != '/')
    ::setenv("FAIRLOG_PRINTER", AbsolutePath(printer).c_str(), 1);
  // The printer's name is made absolute before this step, since a relative one would mean another
  // place once the folder has changed. The league variable is set only after the move succeeds.
  if (::chdir(path.c_str()) != 0) return "league folder " + path + ": " + std::strerror(errno);
  ::setenv(kLeagueVariable, path.c_str(), 1);
  return "";
}

namespace {

// Text wrapped at blanks into lines of at most 79 characters.
std::string Wrapped(const std::string& text) {
  constexpr std::size_t kWidth = 79;
  std::string out, line;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find(' ', from);
    if (to == std::string::npos) to = text.size();
    const std::string word = text.substr(from, to - from);
    // The 1 is the joining blank: a line of 70 takes a word of 8, making 79, but a word of 9
    // starts a new line. A word longer than 79 is not cut and gets a line to itself.
    if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
      out += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    from = to + 1;
  }
  // The last line is still pending here; it too ends with a newline.
  return out + line + "\n";
}

}  // namespace

std::string VersionLine(const std::string& program) {
  std::string line = program + " (Fairlog) " + FAIRLOG_VERSION;
  if (*FAIRLOG_COMMIT != '\0') line += ", commit " + std::string(FAIRLOG_COMMIT);
  return line;
}

std::string SuiteSentence() {
  std::string names;
  const std::size_t count = std::size(kSuitePrograms);
  for (std::size_t i = 0; i < count; ++i) {
    // Three names come out as "A, B and C".
    if (i > 0) names += i + 1 == count ? " and " : ", ";
    names += kSuitePrograms[i];
  }
  return "Fairlog is the programs " + names +
         ", which start each other from their menus, and fairlog, the command-line tool; each has its manual page.";
}

std::string HelpText(const ProgramInfo& info) {
  const std::string name = info.name;
  std::string t;
  t += UsageLine(name) + "\n\n";
  t += Wrapped(name + " " + info.purpose) + "\n";
  t += "  --league DIR    work in the league folder DIR instead of the current\n"
       "                  folder; DIR must exist (it is never created), a relative\n"
       "                  DIR is taken from the current folder\n"
       "  -h, --help      show this text and end\n"
       "  -V, --version   show the version and end\n\n";
  t += "The league folder is DIR, else $FAIRLOG_LEAGUE, else the current folder.\n"
       "Every program started from a menu works in the same folder.\n\n";
  t += "Files in the league folder:\n";
  // Inserted as it stands, unwrapped, so it must bring its own indentation and end with a newline.
  // The same holds for info.environment, unless that is empty.
  t += info.files;
  t += "\nEnvironment:\n"
       "  FAIRLOG_LEAGUE   the league folder when --league is not given\n";
  t += info.environment;
  t += "  ESCDELAY         how many milliseconds a lone Esc waits before it acts\n"
       "                   (100 unless set)\n"
       "  NO_COLOR         set and not empty: no colours are sent\n"
       "  TERM             the terminal, which must be able to place the cursor\n"
       "  LC_ALL, LC_CTYPE, LANG\n"
       "                   the terminal's character set; with UTF-8 every glyph\n"
       "                   shows, otherwise lines may be single or plain ASCII\n\n";
  // The first three must agree with kExitOk, kExitError and kExitUsage. The others are 128 plus
  // the signal's number: SIGHUP 1, SIGINT 2, SIGTERM 15.
  t += "Exit status:\n"
       "  0    ended from its menu, or replaced by another program of the suite\n"
       "  1    an error: a file, the printer, the terminal, or a league folder\n"
       "       that does not exist\n"
       "  2    a wrong command line\n"
       "  129  ended by SIGHUP (its terminal went away)\n"
       "  130  ended by SIGINT or Ctrl-C\n"
       "  143  ended by SIGTERM\n\n";
  t += "It needs a terminal of at least 80 columns by 25 rows. See " + name + "(1) and\nfairlog-league(5).\n\n";
  t += Wrapped(SuiteSentence());
  return t;
}

}  // namespace fairlog
