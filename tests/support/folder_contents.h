#pragma once
// What a folder holds, to compare before and after a step: every name under
// it with the bytes of each file, "/" after a folder and "-> target" for a
// symbolic link (never followed).
#include <filesystem>
#include <map>
#include <string>

#include "support/tmux_harness.h"

namespace fairlog::test {

inline std::map<std::string, std::string> Contents(const std::string& folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(e.path(), folder).string();
    if (e.is_symlink())
      all[name] = "-> " + fs::read_symlink(e.path()).string();
    else if (e.is_directory())
      all[name + "/"] = "";
    else
      all[name] = ReadFile(e.path().string());
  }
  return all;
}

}  // namespace fairlog::test
