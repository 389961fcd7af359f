/*
 * Finds another program's executable and replaces the running process with it. Start takes a path
 * from Locate, suspends the terminal and calls execv, which returns only on failure; the terminal
 * is then resumed and the reason returned as text. A program that is not found is reported before
 * the terminal is touched.
 */
#include "system/program_start.h"

#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstring>

namespace fairlog {
namespace {

bool Runnable(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

}  // namespace

std::string ExecStarter::SelfPath() {
  char self[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  return n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string();
}

std::string ExecStarter::Locate(const std::string& name, const std::string& selfPath, const std::string& leagueFolder) {
  const auto slash = selfPath.rfind('/');
  if (slash != std::string::npos) {
    const std::string beside = selfPath.substr(0, slash + 1) + name;
    if (Runnable(beside)) return beside;
  }
  const std::string inLeague = leagueFolder + "/" + name;
  if (Runnable(inLeague)) return inLeague;
  return "";
}

std::string ExecStarter::Start(const std::string& name) {
  const std::string path = Locate(name, SelfPath(), leagueFolder_);
  if (path.empty()) return "Program " + name + " was not found";
  terminal_.Suspend();
  char* argv[] = {const_cast<char*>(name.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  // Saved before Resume, whose own calls may change errno.
  const int err = errno;
  terminal_.Resume();
  return "Cannot start " + name + ": " + std::strerror(err);
}

}  // namespace fairlog
