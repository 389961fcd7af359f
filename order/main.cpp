/*
 * Runs the handicap-order program on the league in the current folder.
 */
#include "order/order_program.h"
#include "platform/app.h"

int main() {
  return fairlog::RunProgram("Scorsrt1", [](fairlog::Services& s) {
    fairlog::OrderProgram program(s.console, s.clock, s.printer, s.starter, ".");
    program.Run();
  });
}
