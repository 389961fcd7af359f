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
// The browser for a test of a page: when it is missing, the test fails in
// CI and is skipped elsewhere (chromium is then empty, and the test returns).
void FindChromium(std::string& chromium);
// Runs it headless with args (a fresh profile) and returns what it wrote.
std::string Browser(const std::string& chromium, const std::string& args);

}  // namespace fairlog::test
