/*
 * Pages through the golfers from the lowest handicap up. BrowseByHandicap hands an OrderPager to
 * RunPager, which asks it for the count, has it show a position and passes it the other keys. The
 * golfer shown is the one LoadPosition puts into the shared state.record.
 */
#include "handicap/golfer_values.h"
#include "league_screens/pager.h"
#include "order/order_program.h"
#include "order/screens.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/numform.h"

namespace fairlog {

namespace {

void ShowSortedRecord(Console& con, const GolferRecord& g, const HandicapRule& rule) {
  ClearWorkArea(con);
  con.Write(4, 7, std::string(65, ' '));
  con.Write(7, 7, "(1) Handicap: " + IndexText(rule, g, "###.##"));
  con.Write(9, 7, "(2) Last Name: " + g.lastName);
  con.Write(11, 7, "(3) First Name: " + g.firstName);
}

class OrderPager : public PagerView {
 public:
  explicit OrderPager(OrderProgram& p) : p_(p) {}

  int Count() override { return p_.RecordCount(); }

  void Show(int& position) override {
    Console& con = p_.con;
    if (p_.LoadPosition(position)) ShowSortedRecord(con, p_.state.record, p_.state.rule);
    // Written after the golfer is drawn, because ShowSortedRecord blanks columns 7 to 71 of this
    // row and would wipe the record number out.
    con.Write(4, 3, std::string(75, ' '));
    con.Write(4, 7, "    Record Number:" + FreeInt(position) + "of" + FreeInt(p_.RecordCount()));
    CenterText(con, 21, " Press <PgUp> for Previous record, <PgDn> for Next record. ");
    CenterText(con, 22, " Press <Esc> to exit to MAIN MENU.");
  }

  // Any other key goes back to the lowest handicap.
  Next Command(const Key&) override { return Next::Search; }

 private:
  OrderProgram& p_;
};

}  // namespace

void BrowseByHandicap(OrderProgram& p) {
  Console& con = p.con;
  OrderPager pager(p);
  // A key that Command answers with Search ends RunPager but not this loop; only Leave does.
  do {  // each pass starts again at the lowest handicap
    ClearWorkArea(con);
    CenterText(con, 2, "   B R O W S E  S O R T  R E C O R D S   ");
    ClearWorkArea(con);
    p.state.position = 1;
  } while (RunPager(p, p.state.position, pager) != PagerView::Next::Leave);
}

}  // namespace fairlog
