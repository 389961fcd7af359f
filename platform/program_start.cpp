/*
 * Finds a program by name and replaces the running process with it; when that fails, the process
 * goes on, takes the terminal back and returns the reason as text.
 */
#include "platform/program_start.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

#include "platform/terminal.h"

namespace fairlog {

std::string ExecStarter::Locate(const std::string& name) {
  std::string here = "./" + name;
  if (::access(here.c_str(), X_OK) == 0) return here;
  char self[PATH_MAX];
  // readlink adds no terminating null, so the returned length delimits the path.
  ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    std::string dir(self, static_cast<std::size_t>(n));
    dir = dir.substr(0, dir.rfind('/') + 1);
    std::string beside = dir + name;
    if (::access(beside.c_str(), X_OK) == 0) return beside;
  }
  return "";
}

std::string ExecStarter::Start(const std::string& name) {
  std::string path = Locate(name);
  if (path.empty()) return "Program " + name + " was not found";
  terminal_.Suspend();
  char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  // Saved first, since Resume may change errno.
  int err = errno;
  terminal_.Resume();
  return "Cannot start " + name + ": " + std::strerror(err);
}

}  // namespace fairlog
