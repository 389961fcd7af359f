// Screen 4: the tee sheet, printed in the tee-off schedule's layout.
#include <array>

#include "handicap/golfer_values.h"
#include "printer/printer.h"
#include "records/schedule_config.h"
#include "report/report.h"
#include "report/tee_sheet.h"
#include "round/round_program.h"
#include "round/screens.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

// Room in the four player columns before the next "|".
constexpr std::array<std::size_t, 4> kColumnRoom = {13, 15, 16, 14};

// After the schedule: each player of each group with his flight, tees and
// course and playing handicaps, which the schedule's columns have no room
// for.
void PrintPlayers(PrintWriter& out, const Round& r) {
  out.EndLine();
  out.Tab(2).Text("FLIGHTS, TEES AND HANDICAPS OF THE PLAYERS").EndLine();
  out.Tab(2).Text("Time  Tee  Player                Flight  Tees  Course  Playing").EndLine();
  PrintRule(out, '=', 77);
  for (const RoundGroup& g : r.groups) {
    for (int i : g.players) {
      const RoundPlayer& p = r.players[static_cast<std::size_t>(i)];
      out.Tab(2)
          .Text(PadTo(ClockText(g.time), 6) + PadTo(g.tee, 5) + PadTo(ShortName(p, 20), 22) + "  " +
                std::string(1, p.flight) + "      " + std::string(1, p.tee) +
                HandicapText(p.hasIndex, "##########", p.courseHandicap) +
                HandicapText(p.hasIndex, "#########", p.playingHandicap))
          .EndLine();
    }
  }
  PrintRule(out, '=', 77);
}

}  // namespace

void PrintTeeSheet(RoundProgram& p) {
  if (!HasRound(p)) return;
  const Round& r = *p.state.round;
  if (r.groups.empty()) {
    PressAnyKey(p.con, "The round is not drawn yet: draw it with 3");
    return;
  }
  const ScheduleConfig config = ReadScheduleConfig(p.PathOf(kConfigFileName));
  const TeeSheetHeading heading{config.usable ? config.title : r.course.name, RoundDateText(r), r.course.name};
  PrintWriter out(p.printer);
  // A page holds as many groups as a typed schedule; a longer sheet goes on
  // over more pages, each with its heading.
  for (std::size_t first = 0; first < r.groups.size(); first += kTeeSheetGroupsPerPage) {
    for (int i = 0; i < 5; ++i) out.EndLine();
    PrintTeeSheetHeading(out, heading);
    for (std::size_t g = first; g < r.groups.size() && g < first + kTeeSheetGroupsPerPage; ++g) {
      const RoundGroup& group = r.groups[g];
      TeeSheetLine line{ClockText(group.time), group.tee, {}};
      for (std::size_t k = 0; k < group.players.size() && k < 4; ++k)
        line.players[k] = ShortName(r.players[static_cast<std::size_t>(group.players[k])], kColumnRoom[k]);
      PrintTeeSheetLine(out, line);
    }
    if (r.start != ScheduleKind::Shotgun) {
      PrintTeeSheetFoot(out);
    } else if (first + kTeeSheetGroupsPerPage < r.groups.size()) {
      for (int i = 0; i < 6; ++i) out.EndLine();  // the shotgun sheet has no foot; the page still ends
    }
  }
  PrintPlayers(out, r);
  p.printer.EndReport("tee sheet");
  PressAnyKey(p.con, "The tee sheet of" + FreeInt(static_cast<long>(r.groups.size())) + "groups is printed");
}

}  // namespace fairlog
