/*
 * Pages through golfers for any PagerView: RunPager shows one, reads a key, and either turns the
 * page itself or hands the key to the view.
 */
#include "league_screens/pager.h"

#include "league_screens/league_program.h"
#include "screen/screen.h"
#include "terminal/console.h"

namespace fairlog {

bool IsPageKey(const Key& key) { return key == keys::PgDn || key == keys::PgUp; }

int TurnPage(int position, int count, const Key& key) {
  position += key == keys::PgDn ? 1 : -1;
  if (position > count) position = 1;
  if (position < 1) position = count;
  return position;
}

// An index result of 0 means no match, and a key that really starts with "1" wins over the
// shortcut.
std::optional<int> SearchKeyName(const KeyIndex& index, std::string_view entry, PrefixRule rule) {
  if (const int found = index.FindKeyPrefix(entry, rule)) return found;
  if (entry == "1") return 1;
  return std::nullopt;
}

PagerView::Next RunPager(LeagueProgram& p, int& position, PagerView& view) {
  for (;;) {
    // Asked again each round, because a command may have deleted the last golfer.
    if (view.Count() == 0) return PagerView::Next::Leave;
    view.Show(position);
    const Key key = p.MenuKey();
    if (key == keys::Esc) return PagerView::Next::Leave;
    if (IsPageKey(key)) {
      ClearWorkArea(p.con);
      position = TurnPage(position, view.Count(), key);
      continue;
    }
    const PagerView::Next next = view.Command(key);
    if (next != PagerView::Next::Stay) return next;
  }
}

}  // namespace fairlog
