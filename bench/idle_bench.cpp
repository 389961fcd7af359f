// Scorbox1 idle at its main menu: the CPU it uses over ten seconds and the
// bytes it writes to the terminal each second. Runs the real program on a
// pseudo-terminal of 80x25 in a fresh league folder.
#include <pty.h>
#include <unistd.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  long utime = 0, stime = 0;
  // Fields after the command: state is field 3; utime 14, stime 15.
  std::sscanf(stat.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime);
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Reads what the program writes for the given time; returns the byte count.
long Drain(int fd, std::chrono::milliseconds span, std::string* seen = nullptr) {
  long bytes = 0;
  const auto end = std::chrono::steady_clock::now() + span;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return bytes;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return bytes;
    bytes += n;
    if (seen) seen->append(buf, static_cast<std::size_t>(n));
  }
}

// Control bytes as \e, \r and \xNN, so that the bytes can be read.
std::string Visible(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    char buf[8];
    if (c == 27)
      out += "\\e";
    else if (c < 32 || c >= 127) {
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else
      out += static_cast<char>(c);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s path/to/Scorbox1\n", argv[0]);
    return 2;
  }
  // The program is started from the league folder, so a relative path to it
  // (make bench gives build/bin/Scorbox1) is made absolute first.
  char* program = realpath(argv[1], nullptr);
  if (program == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  char tmpl[] = "/tmp/fairlog-idle-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string folder = tmpl;
  winsize ws{25, 80, 0, 0};
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    setenv("LANG", "C.UTF-8", 1);
    setenv("TERM", "xterm-256color", 1);
    execl(program, "Scorbox1", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string start;
  Drain(master, std::chrono::milliseconds(2500), &start);  // welcome, pause, menu
  if (start.find("records in the file") == std::string::npos) {
    std::fprintf(stderr, "the menu did not appear; the terminal got %zu bytes\n", start.size());
    kill(pid, SIGTERM);
    return 1;
  }
  const double cpuBefore = CpuSeconds(pid);
  std::string idle;
  const long bytes = Drain(master, std::chrono::seconds(10), &idle);
  const double cpu = CpuSeconds(pid) - cpuBefore;
  std::printf(
      "idle at the main menu for 10 s: CPU %.3f s (%.2f%% of one core), %.1f bytes written per second"
      " (the goal: at most 20)\n",
      cpu, cpu / 10.0 * 100.0, static_cast<double>(bytes) / 10.0);
  std::printf("what the terminal got: %s\n", Visible(idle.substr(0, 160)).c_str());
  (void)!write(master, "8", 1);
  int status = 0;
  waitpid(pid, &status, 0);
  std::system(("rm -rf " + folder).c_str());
  std::free(program);
  return 0;
}
