#pragma once
// Finishes or undoes a deletion purge that was stopped part way (power cut,
// kill), before any program opens LeagData.Ran.
#include <string>

namespace fairlog {

struct RecoveryResult {
  // What was done, for the PressAnyKey box; empty when nothing was to do.
  std::string message;
  // The folder cannot be used safely (GolfDele.DAT alone): the program ends.
  bool mustEnd = false;
};

RecoveryResult RecoverPurge(const std::string& folder);

}  // namespace fairlog
