/*
 * Runs the menu of the program that lists golfers by handicap. BuildOrder sorts the league's
 * records into state.order, and LoadPosition follows that order to bring one golfer into
 * state.record, from which the lists and the browser take what they show.
 */
#include "order/order_program.h"

#include <array>

#include "league_screens/build_messages.h"
#include "order/screens.h"
#include "report/report.h"
#include "screen/menu.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/numform.h"

namespace fairlog {
namespace {

// The key-name index's messages; before the sort the working line goes.
class OrderBuildMessages : public BuildMessages {
 public:
  using BuildMessages::BuildMessages;
  void Sorting() override {
    // With no records there is nothing to sort, and the screen is left as it is.
    if (recordCount_ == 0) return;
    ClearBlock(con_, 18, 18, 6, 70);
    con_.MoveCursor(18, 20);
  }
};

}  // namespace

// k is a place in the handicap order, not a record number. The namespace must be named: inside the
// class, the member hides the free function of the same name.
bool OrderProgram::LoadPosition(int k) { return fairlog::LoadPosition(state.order, k, state.file, state.record); }

void OrderProgram::BuildOrder() {
  OrderBuildMessages messages(con);
  // Read-only access is enough, since the sorted order is kept in state.order and the records stay
  // where they are.
  BuildHandicapOrder(state.file, PathOf(kDataFileName), state.order, state.record, messages, FileAccess::ReadOnly,
                     state.rule);
}

void OrderProgram::StartUp() {
  ShowWelcome(con, " Welcome to Fairlog ");
  OpenLeague();
  Pause(con, 2);
}

namespace {

constexpr char kScorbox1[] = "Scorbox1";

using Item = MenuItem<OrderProgram>;

const std::array<Item, 6>& MenuItems() {
  static const std::array<Item, 6> kItems = {{
      {"1 - <P>rint A list of All Handicaps in Ascending order", KeysOf("1P"), ShowScreen<OrderProgram, AscendingList>},
      {"2 - <M>ake a list in  A B C D Handicap order.", KeysOf("2M"), ShowScreen<OrderProgram, GroupList>},
      {"3 - <B>rowse a list of records sorted by Handicap.", KeysOf("3B"), ShowScreen<OrderProgram, BrowseByHandicap>},
      {"4 - <G>o back to Main Program Module.(Scorbox1)", KeysOf("4G"), StartProgram<OrderProgram, kScorbox1>},
      {"5 - <H> ON-LINE HELP!!", KeysOf("5H"), ShowScreen<OrderProgram, ShowHelpPage>},
      {"6 - <E>xit Program.", KeysOf("6E", {keys::Esc}), LeaveMenu<OrderProgram>},
  }};
  return kItems;
}

void DrawMenu(Console& con, int recordCount, std::span<const Item> items) {
  con.Clear();
  DrawMainFrame(con);
  CenterText(con, 2, "     F A I R L O G     ");
  con.Write(4, 20, "There are currently" + FreeInt(recordCount) + "records in the file");
  CenterText(con, 6, PromptLine<OrderProgram>({"Enter a Selection ", ", or press <Esc> to quit"}, items));
  con.Write(7, 2, std::string(77, '='));
  WriteMenuItems<OrderProgram>(con, 9, 12, items);
}

}  // namespace

bool OrderProgram::Menu() {
  const auto& items = MenuItems();
  DrawMenu(con, RecordCount(), items);
  // Comes after DrawMenu, which clears the screen and would wipe the message out.
  ShowPrinterProblem(con, printer);
  // MenuKey is called inside the lambda, so the wait for the key runs under RunPrinting as well as
  // the chosen item.
  return RunPrinting(con, [&] { return Dispatch<OrderProgram>(items, *this, MenuKey(), WrongNumber<OrderProgram>); }) ==
         MenuNext::Stay;
}

}  // namespace fairlog
