/*
 * Finds an installed Chromium by probing fixed paths, then runs it through the shell and collects
 * its standard output for the page tests.
 */
#include "support/browser.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

#include "support/temp_folder.h"

namespace fairlog::test {

std::string ShellQuoted(const std::string& s) {
  std::string q = "'";
  // A single quote cannot stand inside single quotes, so each one closes the string, adds an
  // escaped quote and reopens it: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

bool InCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

std::string Chromium() {
  for (const char* name : {"chromium", "chromium-browser"}) {
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/snap/bin/"}) {
      const std::string path = std::string(dir) + name;
      if (::access(path.c_str(), X_OK) == 0) return path;
    }
  }
  return "";
}

// FAIL and GTEST_SKIP return from this function only, which must be void for them to compile.
void FindChromium(std::string& chromium) {
  chromium = Chromium();
  if (!chromium.empty()) return;
  if (InCi()) FAIL() << "Chromium is missing; .ci/run installs it";
  GTEST_SKIP() << "Chromium is not installed (apt-get install chromium); the page is checked in CI";
}

std::string Browser(const std::string& chromium, const std::string& args) {
  // Chromium will not start as root with its sandbox on.
  const std::string sandbox = ::geteuid() == 0 ? " --no-sandbox --disable-dev-shm-usage" : "";
  TempFolder profile;
  // args goes in unquoted so it can hold several switches; callers quote paths themselves.
  const std::string command = ShellQuoted(chromium) + " --headless --disable-gpu" + sandbox +
                              " --user-data-dir=" + ShellQuoted(profile.Path()) + " " + args + " 2>/dev/null";
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

}  // namespace fairlog::test
