#pragma once
// The screens of the handicap-order program; each works on its shared state.
namespace fairlog {

class OrderProgram;

void ShowHelpPage(OrderProgram& p);
void AscendingList(OrderProgram& p);
void GroupList(OrderProgram& p);
void BrowseByHandicap(OrderProgram& p);

}  // namespace fairlog
