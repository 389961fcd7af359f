// The cards of a round's groups, printed before play: for each group the
// course, the tees and the date, the holes' yards, par and stroke index for
// each tees its players play, and a row a player with his course and
// playing handicap and a dot on each hole where he gets a stroke (a minus
// where he gives one back). The front nine above the back, as a card is
// laid out; a nine's round prints its nine.
#include <algorithm>

#include "printer/printer.h"
#include "report/report.h"
#include "round/holes_screen.h"
#include "round/round_program.h"
#include "round/screens.h"
#include "round_data/round_holes.h"
#include "screen/screen.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

constexpr int kLabel = 16, kCell = 4, kWidth = 77;

std::string Right(const std::string& text, int width) {
  const auto w = static_cast<std::size_t>(width);
  return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

// The dots of the strokes a hole gets: one a stroke, a minus for each given back.
std::string Dots(int strokes) {
  if (strokes >= 0) return std::string(static_cast<std::size_t>(std::min(strokes, 3)), '.');
  return std::string(static_cast<std::size_t>(std::min(-strokes, 3)), '-');
}

std::string Cells(const std::vector<std::string>& cells, std::size_t from, std::size_t count) {
  std::string line;
  for (std::size_t i = from; i < from + count && i < cells.size(); ++i) line += Right(cells[i], kCell);
  return line;
}

std::vector<std::string> Texts(const std::vector<int>& values) {
  std::vector<std::string> out;
  for (int v : values) out.push_back(v == 0 ? "" : std::to_string(v));
  return out;
}

int Sum(const std::vector<int>& values, std::size_t from, std::size_t count) {
  int sum = 0;
  for (std::size_t i = from; i < from + count && i < values.size(); ++i) sum += values[i];
  return sum;
}

// One half of the card: the holes from..from + count of the round's holes.
void PrintHalf(PrintWriter& out, const Round& r, const RoundGroup& g, const std::vector<char>& tees, std::size_t from,
               std::size_t count, const char* total) {
  const int first = SpanOf(r.course.played).first + static_cast<int>(from);
  std::vector<std::string> numbers;
  for (std::size_t h = 0; h < count; ++h) numbers.push_back(std::to_string(first + static_cast<int>(h)));
  out.Tab(1).Text(PadTo("Hole", kLabel) + Cells(numbers, 0, count) + Right(total, 6)).EndLine();
  for (char tee : tees) {
    const auto holes = HolesPlayed(r, tee);
    if (!holes) continue;
    const std::string t(1, tee);
    out.Tab(1)
        .Text(PadTo("Yards " + t, kLabel) + Cells(Texts(holes->yards), from, count) +
              Right(std::to_string(Sum(holes->yards, from, count)), 6))
        .EndLine();
    out.Tab(1)
        .Text(PadTo("Par " + t, kLabel) + Cells(Texts(holes->par), from, count) +
              Right(std::to_string(Sum(holes->par, from, count)), 6))
        .EndLine();
    out.Tab(1).Text(PadTo("Index " + t, kLabel) + Cells(Texts(holes->strokeIndex), from, count)).EndLine();
  }
  for (int k : g.players) {
    const RoundPlayer& p = r.players[static_cast<std::size_t>(k)];
    std::vector<std::string> dots;
    for (int s : PlayerStrokes(r, p)) dots.push_back(Dots(s));
    const std::string handicaps =
        p.hasIndex ? Right(Trim(FreeWhole(p.courseHandicap)), 3) + Right(std::to_string(p.playingHandicap), 3)
                   : " NH   ";
    out.Tab(1)
        .Text(TrimRight(PadTo(PadTo(ShortName(p), 8).substr(0, 8) + " " + std::string(1, p.tee) + handicaps, kLabel) +
                        (dots.empty() ? "  (no holes for these tees)" : Cells(dots, from, count))))
        .EndLine();
  }
}

void PrintCard(PrintWriter& out, const Round& r, std::size_t number) {
  const RoundGroup& g = r.groups[number];
  std::vector<char> tees;
  for (int k : g.players) {
    const char tee = r.players[static_cast<std::size_t>(k)].tee;
    if (std::find(tees.begin(), tees.end(), tee) == tees.end()) tees.push_back(tee);
  }
  std::sort(tees.begin(), tees.end(), [](char a, char b) { return TeeNumber(a) < TeeNumber(b); });
  std::string teeNames;
  for (char t : tees) teeNames += (teeNames.empty() ? "" : ", ") + TeeName(t);
  PrintRule(out, '=', kWidth);
  out.Tab(1)
      .Text(UpperCase(r.course.name) + "  " + RoundDateText(r) + "  GROUP" + FreeInt(static_cast<long>(number) + 1) +
            " " + g.time + " FROM TEE " + g.tee)
      .EndLine();
  out.Tab(1).Text("Tees: " + teeNames + ".").EndLine();
  out.Tab(1).Text("Each player: his tees, course and playing handicap; a dot a stroke he gets.").EndLine();
  PrintRule(out, '-', kWidth);
  const std::size_t holes = static_cast<std::size_t>(HolesInRound(r));
  if (holes <= kNineHoles) {
    PrintHalf(out, r, g, tees, 0, holes, r.course.played == RoundHoles::Back ? "In" : "Out");
  } else {
    PrintHalf(out, r, g, tees, 0, kNineHoles, "Out");
    out.EndLine();
    PrintHalf(out, r, g, tees, kNineHoles, kNineHoles, "In");
  }
  out.EndLine();
}

}  // namespace

void PrintGroupCards(RoundProgram& p) {
  if (!HasRound(p)) return;
  const Round& r = *p.state.round;
  if (r.course.holes.Empty()) {
    PressAnyKey(p.con, "The round's course has no holes: give them with 9 before a round is opened");
    return;
  }
  if (r.groups.empty()) {
    PressAnyKey(p.con, "The round is not drawn yet: draw it with 3");
    return;
  }
  PrintWriter out(p.printer);
  for (std::size_t g = 0; g < r.groups.size(); ++g) PrintCard(out, r, g);
  p.printer.EndReport("group cards");
  PressAnyKey(p.con, r.groups.size() == 1
                         ? std::string("The card of the one group is printed")
                         : "The cards of" + FreeInt(static_cast<long>(r.groups.size())) + "groups are printed");
}

}  // namespace fairlog
