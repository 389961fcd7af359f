/*
 * Starts the round program, draws its menu and gives its screens their shared helpers. StartUp
 * opens the league, picks the round to work on into state.round, and only then marks players who
 * have gone. Menu takes one key per call and sends it to a screen, which works on the same state.
 * HasRound, HasPlayers and NothingPosted say on screen why they refuse, so a screen can simply
 * return on false. File errors met while saving, settling or reading settings here become
 * messages, and the program goes on.
 */
#include "round/round_program.h"

#include <array>

#include "league_screens/build_messages.h"
#include "report/report.h"
#include "round/holes_screen.h"
#include "round/screens.h"
#include "round_data/nine_posting.h"
#include "round_data/round_posting.h"
#include "round_data/round_results.h"
#include "screen/menu.h"
#include "screen/screen.h"
#include "system/files.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {

// The last name gives way, because two characters are kept for the blank and the initial:
// "Miller", "Ann" in 5 gives "Mil A". With no first name, or room below 3, the whole room goes to
// the last name. The result is not padded; columns need PadTo.
std::string NameInRoom(const std::string& lastName, const std::string& firstName, std::size_t room) {
  if (firstName.empty() || room < 3) return lastName.substr(0, room);
  return lastName.substr(0, room - 2) + " " + firstName.substr(0, 1);
}

std::string ShortName(const RoundPlayer& player, std::size_t room) {
  return NameInRoom(player.lastName, player.firstName, room);
}

// Fills state.index, which FindGolfer searches. The record buffer is lent to the work, so do not
// count on the golfer it held before.
void RoundProgram::BuildOrder() {
  BuildMessages messages(con);
  BuildIndex(state.file, PathOf(kDataFileName), state.index, state.record, messages);
}

int RoundProgram::FindGolfer(const std::string& key) {
  // The index compares keys without their trailing blanks, as the round
  // keeps them.
  const std::string wanted = TrimRight(key);
  // Both ways of finding a golfer go through state.record, so a caller that still needs the golfer
  // read earlier must copy him first.
  if (state.index.FindKey(wanted, state.file, state.record)) return state.index.CurrentRecordNumber();
  // A key whose bytes sort below the blank is not found by halving: looked
  // for one by one.
  for (int k = 1; k <= state.index.Count(); ++k) {
    // Entries count from 1. Both sides are trimmed, so "AB  " and "AB" are the same key here.
    if (TrimRight(state.index.Entry(k).keyName) != wanted) continue;
    state.index.Load(k, state.file, state.record);
    return state.index.CurrentRecordNumber();
  }
  return 0;
}

void RoundProgram::NoteLeavers() {
  if (!state.round) return;
  bool changed = false;
  for (RoundPlayer& pl : state.round->players) {
    if (pl.posted) continue;  // a result he played stays his
    const bool gone = FindGolfer(pl.key) == 0;
    // Compared before pl.left is overwritten on the next line; the other way round no change would
    // ever be seen. The mark goes both ways, so a golfer put back in the league loses it.
    changed = changed || gone != pl.left;
    pl.left = gone;
  }
  // One write after the loop covers all the marks, and none is made when nothing changed.
  if (changed) SaveRound();
}

bool RoundProgram::SaveRound() {
  // Stands outside the try, so a failure raised here is not turned into the message below. A round
  // must be at hand, since *state.round is read without a test.
  EnsureLeagueIsOurs();
  try {
    WriteRound(folder, *state.round);
    return true;
  } catch (const FileError& e) {
    PressAnyKey(con, std::string("The round was not saved: ") + e.what());
    return false;
  }
}

std::optional<PointsTable> RoundProgram::Points() {
  try {
    return ReadPointsTable(folder);
  } catch (const FileError& e) {
    PressAnyKey(con, e.what());
    return std::nullopt;
  }
}

std::optional<FlightRule> RoundProgram::Flights() {
  try {
    return ReadFlightRule(folder);
  } catch (const FileError& e) {
    PressAnyKey(con, e.what());
    return std::nullopt;
  }
}

// A save that was stopped part way is settled from the records before
// anything else; the latest round not yet wholly posted is the one open, and
// when every round is posted, the latest of them is at hand.
void RoundProgram::SettleRounds() {
  std::optional<Round> latest;
  for (const std::string& roundName : ListRounds(folder)) {
    try {
      Round round = ReadRound(folder, roundName);
      // Settled before RoundIsDone looks at the round, as the answer there hangs on which scores
      // are marked posted.
      if (SettlePosting(folder, round)) PressAnyKey(con, "The stopped save of the round " + roundName + " was settled");
      // Copied, not moved, because the same round is moved into latest on the next line. Each open
      // round replaces the one before, so the last open one in the list stays. A round without
      // players counts as open.
      if (!RoundIsDone(round)) state.round = round;
      latest = std::move(round);
    } catch (const FileError& e) {
      // A round that cannot be read is named and passed over, so one damaged file does not keep
      // the others from being settled.
      PressAnyKey(con, DamagedRoundLine(folder, roundName, e.what()));
    }
  }
  if (!state.round) state.round = std::move(latest);
}

void RoundProgram::StartUp() {
  ShowWelcome(con, "Welcome to Fairlog");
  OpenLeague();
  // NoteLeavers needs the round chosen here and does nothing without one, so the two calls cannot
  // change places.
  SettleRounds();
  NoteLeavers();
  Pause(con, 1);
}

bool HasRound(RoundProgram& p) {
  if (p.state.round) return true;
  PressAnyKey(p.con, "No round is open: start one with 1 first");
  return false;
}

bool HasPlayers(RoundProgram& p) {
  // Must come first: the next line reads through state.round. It also says its own message, so the
  // user sees one reason and not two.
  if (!HasRound(p)) return false;
  if (!p.state.round->players.empty()) return true;
  PressAnyKey(p.con, "The round has no players yet: choose them with 2");
  return false;
}

bool NothingPosted(RoundProgram& p, const char* what) {
  // Reads the round without a test, so the caller must already know that one is open.
  if (!p.state.round->AnyPosted()) return true;
  PressAnyKey(p.con, std::string("Scores of this round are posted; its ") + what + " stay as they are");
  return false;
}

void StartScreen(RoundProgram& p, std::string_view title) {
  p.con.Clear();
  DrawMainFrame(p.con);
  CenterText(p.con, 2, title);
}

bool AskYesNo(RoundProgram& p, int row, int col, std::string_view prompt) {
  Console& con = p.con;
  // Noted before the prompt moves the cursor, so that it can be put back after the answer.
  const int backRow = con.CursorRow(), backCol = con.CursorCol();
  con.Write(row, col, prompt);
  con.MoveCursor(row, col + static_cast<int>(prompt.size()));
  con.ShowCursor(true);
  for (;;) {
    const Key key = WaitFieldKey(con, p.clock);
    if (key.Is('Y') || key.Is('N') || key == keys::Esc) {
      // Blanks as long as the prompt wipe it out; whatever stood under it is not brought back. The
      // cursor stays visible, and a caller that wants it hidden does that itself.
      con.Write(row, col, std::string(prompt.size(), ' '));
      con.MoveCursor(backRow, backCol);
      return key.Is('Y');
    }
    con.Bell();
  }
}

namespace {

std::string RoundLine(const RoundProgramState& s) {
  if (!s.round) return "No round is open";
  const Round& r = *s.round;
  // FreeInt brings the blanks around the number, so the words beside it have none, as in ": 12
  // players, drawn".
  std::string line = "Round of " + RoundTitle(r) + " at " + r.course.name + ":" +
                     FreeInt(static_cast<long>(r.players.size())) + "players";
  // Tested before the draw, so a finished round reads "posted" whether or not it has groups.
  if (RoundIsDone(r)) return line + ", posted";
  return line + (r.groups.empty() ? ", not drawn" : ", drawn");
}

constexpr char kScorbox1[] = "Scorbox1";

// Leave makes Menu return false. When Scorbox1 is to take over, HandOver arranges that and the
// answer is Stay.
MenuNext Leave(RoundProgram& p) {
  if (!p.state.fromMenu) return MenuNext::Leave;
  p.HandOver(kScorbox1);
  return MenuNext::Stay;
}

using Item = MenuItem<RoundProgram>;

// Item 8 says where Esc goes: back to Scorbox1 when it started this
// program, else out.
template <const char* Last>
const std::array<Item, 10>& MenuItems() {
  // Each Last has its own static array, built on first use and kept to the end of the program, so
  // the spans ItemsOf returns stay valid.
  static const std::array<Item, 10> kItems = {{
      {"1 - <N>ew round, the open one, or any of the league.", KeysOf("1N"), ShowScreen<RoundProgram, OpenRound>},
      {"2 - <P>layers of the round.", KeysOf("2P"), ShowScreen<RoundProgram, ChoosePlayers>},
      {"3 - <D>raw the groups.", KeysOf("3D"), ShowScreen<RoundProgram, DrawRound>},
      {"4 - <T>ee sheet to the printer.", KeysOf("4T"), ShowScreen<RoundProgram, PrintTeeSheet>},
      {"5 - <S>core sheet: post every player's score.", KeysOf("5S"), ShowScreen<RoundProgram, ScoreSheet>},
      {"6 - <R>esults of the round.", KeysOf("6R"), ShowScreen<RoundProgram, ShowResults>},
      {"7 - Standings of the season (<L>eague table).", KeysOf("7L"), ShowScreen<RoundProgram, ShowStandings>},
      {Last, KeysOf("8GE", {keys::Esc}), Leave},
      {"9 - <H> ON-LINE HELP!!", KeysOf("9H"), ShowScreen<RoundProgram, ShowHelpPages>},
      {"0 - H<o>les of the courses, cards of the groups.", KeysOf("0O"), ShowScreen<RoundProgram, CourseHolesScreen>},
  }};
  return kItems;
}

// Named arrays, because a string literal cannot itself be a template argument.
constexpr char kBack[] = "8 - <G>o back to Main Program Module.(Scorbox1)", kExit[] = "8 - <E>xit Program.";

void DrawMenu(RoundProgram& p, std::span<const Item> items) {
  StartScreen(p, " R O U N D  O F  T H E  W E E K ");
  // Cut to 76 characters, so that a long course name cannot run past the width of the screen.
  CenterText(p.con, 4, RoundLine(p.state).substr(0, 76));
  CenterText(p.con, 5, PromptLine<RoundProgram>({"Enter a Selection ", ", or press <Esc> to quit", 9}, items));
  p.con.Write(7, 2, std::string(78, '='));
  WriteMenuItems<RoundProgram>(p.con, 9, 12, items);
}

// The menu and RoundMenuLines both choose their items here, so the help shows the same item 8 as
// the menu.
std::span<const Item> ItemsOf(const RoundProgram& p) {
  if (p.state.fromMenu) return MenuItems<kBack>();
  return MenuItems<kExit>();
}

}  // namespace

std::vector<std::string> RoundMenuLines(const RoundProgram& p) {
  std::vector<std::string> lines;
  for (const Item& item : ItemsOf(p)) lines.push_back(item.line);
  return lines;
}

bool RoundProgram::Menu() {
  const std::span<const Item> items = ItemsOf(*this);
  DrawMenu(*this, items);
  // Comes after DrawMenu, which clears the screen and would wipe out a message shown earlier.
  ShowPrinterProblem(con, printer);
  return Dispatch<RoundProgram>(items, *this, MenuKey(), WrongNumber<RoundProgram>) == MenuNext::Stay;
}

}  // namespace fairlog
