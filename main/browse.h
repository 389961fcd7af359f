#pragma once
// The search-and-page loop that the score browser and the personnel browser share.
#include "league_screens/pager.h"
#include "terminal/key.h"

namespace fairlog {

class MainProgram;

struct BrowseKind {
  const char* title;
  void (*draw)(MainProgram&);
  const char* help[3];  // rows 21 to 23
  // Acts on a key other than Esc, PgUp and PgDn.
  PagerView::Next (*command)(MainProgram&, const Key& key);
};

void Browse(MainProgram& p, const BrowseKind& kind);

}  // namespace fairlog
