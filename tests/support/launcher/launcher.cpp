// Runs a program in a tmux pane for the end-to-end tests and records how it
// ended, since tmux itself does not always learn a pane's exit status.
// Usage: fairlog_launcher [--linger] RECORD PROGRAM [ARGUMENTS...]
// RECORD.pid gets the program's process id once it runs; RECORD gets its
// status as a shell shows it (the exit code, or 128 + the signal), written
// last; RECORD.signal gets the signal that ended it, when one did.
// --linger keeps the pane's terminal open after the program has ended, as
// the program left it, until the terminal goes away (nothing else touches
// its modes: this is no shell).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

namespace {

void WriteNumber(const std::string& path, long number) {
  const std::string temp = path + ".tmp";
  if (FILE* f = std::fopen(temp.c_str(), "w")) {
    std::fprintf(f, "%ld\n", number);
    std::fclose(f);
    std::rename(temp.c_str(), path.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool linger = argc > 1 && std::string(argv[1]) == "--linger";
  if (linger) {
    --argc;
    ++argv;
  }
  if (argc < 3) return 2;
  const std::string record = argv[1];
  const pid_t child = ::fork();
  if (child < 0) return 1;
  if (child == 0) {
    // A program the tests end by a fatal signal leaves no core behind.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::execv(argv[2], argv + 2);
    ::_exit(127);
  }
  // The program gets the terminal's signals; this one stays to record them.
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(s, SIG_IGN);
  WriteNumber(record + ".pid", child);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const int shown = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  if (WIFSIGNALED(status)) WriteNumber(record + ".signal", WTERMSIG(status));
  WriteNumber(record, shown);
  if (linger) {
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0 || errno == EINTR) {
    }
  }
  return shown;
}
