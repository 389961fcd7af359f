#pragma once
// The paging of the three browsers: a position in 1..count that PgDn and
// PgUp move one step, wrapping at both ends, and the key-name search that
// finds where a browse starts.
#include <optional>
#include <string_view>

#include "records/key_index.h"
#include "terminal/key.h"

namespace fairlog {

class LeagueProgram;

// The position after PgDn (+1) or PgUp (-1); past either end it wraps. A
// position outside 1..count (count + 1 before anyone is shown) comes in
// from the near end.
int TurnPage(int position, int count, const Key& key);
bool IsPageKey(const Key& key);

// The index position of the first golfer whose key starts with the entry;
// "1" when no key does names the first golfer. nullopt: not found.
std::optional<int> SearchKeyName(const KeyIndex& index, std::string_view entry, PrefixRule rule);

// What a browser does between page turns.
class PagerView {
 public:
  virtual ~PagerView() = default;
  virtual int Count() = 0;
  // Draws the golfer at position (which the view may bring into range) and
  // the browser's key lines.
  virtual void Show(int& position) = 0;
  enum class Next { Stay, Search, Leave };
  // Acts on a key other than Esc, PgUp and PgDn.
  virtual Next Command(const Key& key) = 0;
};

// Shows, reads a key and pages until a command or Esc ends the paging (Esc
// and an empty file leave). Each page turn clears the work area first.
PagerView::Next RunPager(LeagueProgram& p, int& position, PagerView& view);

}  // namespace fairlog
