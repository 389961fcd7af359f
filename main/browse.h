#pragma once
// The search-and-page loop that the score browser and the personnel browser share.
#include <functional>
#include <string>

namespace fairlog {

struct MainProgram;

enum class BrowseNext { ShowAgain, SearchAgain, Leave };

struct BrowseKind {
  const char* title;
  void (*draw)(MainProgram&);
  const char* help[3];  // rows 21 to 23
  // Acts on a key other than Esc, PgUp and PgDn.
  BrowseNext (*command)(MainProgram&, const std::string& key);
};

void Browse(MainProgram& p, const BrowseKind& kind);

}  // namespace fairlog
