#pragma once
// Headless Chromium for the tests of the standalone web pages, and the shell
// quoting the end-to-end tests run commands with.
#include <string>

namespace fairlog::test {

std::string ShellQuoted(const std::string& s);
// Whether the tests run in CI, where a missing browser is a failure.
bool InCi();
// The Chromium installed, or empty.
std::string Chromium();
// The Chromium a test checks a page in; empty, and in CI a failure, when
// none is installed (the test then skips).
std::string ChromiumForTest();
// Runs it headless with args (a fresh profile) and returns what it wrote.
std::string Browser(const std::string& chromium, const std::string& args);

}  // namespace fairlog::test
