/*
 * Runs the main menu and the step that saves a golfer's record together with his index history.
 * ComputeIndex works the index out and leaves the history's change pending in the shared state;
 * SaveRecord then writes that change along with the record, or DropUnsaved forgets it. A refusal
 * met while computing stays in state.historyRefusal, so that a later SaveRecord is stopped by it.
 * Each pass of Menu redraws the screen, takes one key and runs the item it picks.
 */
#include "main/main_program.h"

#include <array>

#include "league_screens/build_messages.h"
#include "main/screens.h"
#include "screen/menu.h"
#include "screen/screen.h"
#include "system/clock.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "terminal/charset.h"
#include "terminal/console.h"
#include "text/cp437.h"
#include "text/numform.h"

namespace fairlog {

void MainProgram::BuildOrder() {
  BuildMessages messages(con);
  BuildIndex(state.file, PathOf(kDataFileName), state.index, state.record, messages);
}

LeagueHistory::Change MainProgram::ComputeIndex(ScoreChange change, bool keep) {
  // A damaged history is not built on: the change is shown, and not saved.
  if (const auto damage = state.history.LineDamage()) {
    // SaveRecord writes nothing as long as this is set; DropUnsaved clears it. The caller gets a
    // default Change.
    state.historyRefusal = damage;
    PressAnyKey(con, *damage);
    return {};
  }
  try {
    return state.rule.ComputeIndex(state.record, state.slots, state.history, change, clock.Now(), keep);
  } catch (const FileError& e) {
    // The history cannot take the change: it is shown, and not saved.
    state.historyRefusal = e.what();
    PressAnyKey(con, e.what());
    return {};
  }
}

bool MainProgram::SaveRecord(int n, const std::vector<FileChange>& along) {
  // A refusal kept by ComputeIndex comes first; the damage is asked for again because a save can
  // come with no computing before it.
  const auto refusal = state.historyRefusal ? state.historyRefusal : state.history.LineDamage();
  if (refusal) {
    PressAnyKey(con, *refusal);
    return false;
  }
  std::vector<FileChange> step = state.history.Changes();
  step.insert(step.end(), along.begin(), along.end());
  // Compared before anything is written: with 12 records, n = 13 adds a golfer and n = 5 rewrites
  // the fifth in place.
  const bool added = n == state.file.RecordCount() + 1;
  if (added) {
    try {
      state.file.Write(n, state.record, step);
    } catch (const FileError& e) {
      PressAnyKey(con, e.what());
      return false;
    }
  } else if (!WriteInPlace(n, state.record, step)) {
    return false;
  }
  // Reached only when the write has succeeded. After a failed one the history is not told, so its
  // changes are not taken for saved.
  state.history.Made();
  return true;
}

void MainProgram::DropUnsaved() {
  state.historyRefusal.reset();
  state.history.Dropped();
}

std::string NewLeagueLine(std::string_view folder) {
  constexpr std::string_view kSaying = "A new league is started in ", kCut = "...";
  constexpr std::size_t kRoom = Console::kCols - 1;  // up to column 79
  std::string name = LocaleToCp437(folder, '?');
  // The saying takes 27 of the 79 columns, which leaves 52 for the name. A name of 60 characters
  // loses its first 11: "..." and the last 49 fill the 52 exactly. The end is kept because it
  // tells folders on the same path apart.
  if (kSaying.size() + name.size() > kRoom) {
    name = std::string(kCut) + name.substr(name.size() - (kRoom - kSaying.size() - kCut.size()));
  }
  return std::string(kSaying) + name;
}

void MainProgram::StartUp() {
  ShowWelcome(con, "Welcome to Fairlog");
  // A league started in the wrong folder is seen at once.
  const bool newLeague = !EntryExists(folder, kDataFileName);
  // Comes after the test for the data file, so that newLeague tells of the folder as it was found.
  OpenLeague();
  state.history = state.rule.ReadHistory(folder);
  if (const auto damage = state.history.LineDamage()) PressAnyKey(con, *damage);
  if (newLeague) {
    CenterText(con, 19, NewLeagueLine(AbsolutePath(folder)));
  }
  Pause(con, 1);
}

namespace {

MenuNext AddGolfer(MainProgram& p) {
  GolferEntryScreen(p, EntryMode::Add);
  return MenuNext::Stay;
}

// Named arrays, because a string literal cannot be a template argument; the address of a constant
// with static storage can.
constexpr char kScorprn1[] = "Scorprn1", kScorsrt1[] = "Scorsrt1", kScordoc1[] = "Scordoc1", kScorrnd1[] = "Scorrnd1";

// A program that prints ends at its start on a printer setting it cannot
// use; that is said here instead, where the work can go on.
template <const char* Name>
MenuNext StartPrintingProgram(MainProgram& p) {
  // An empty text means that the settings can be used.
  if (const std::string problem = PrinterSettingsProblem(p.environment); !problem.empty()) {
    PressAnyKey(p.con, Utf8ToCp437(problem));
    return MenuNext::Stay;
  }
  return StartProgram<MainProgram, Name>(p);
}

using Item = MenuItem<MainProgram>;

const std::array<Item, 9>& MainMenuItems() {
  static const std::array<Item, 9> kItems = {{
      {"1 - Set and View Course parameters.", KeysOf("1S"), ShowScreen<MainProgram, CourseStatsMenu>},
      {"2 - <P>ut a new golfer into data record.", KeysOf("2P"), AddGolfer},
      {"3 - <B>rowse, Delete, Correct Scores, Add Scores.", KeysOf("3BE"), ShowScreen<MainProgram, BrowseScores>},
      {"4 - <V)iew, Edit or Delete Personnel and golf data records.", KeysOf("4"),
       ShowScreen<MainProgram, BrowsePersonnel>},
      {"5 - <J>ump to print menu.(Scorprn1)", KeysOf("5J"), StartPrintingProgram<kScorprn1>},
      {"6 - <C>all Sort Handicap Routines.(Scorsrt1)", KeysOf("6"), StartPrintingProgram<kScorsrt1>},
      {"7 - Go to HELP Module.", KeysOf("7"), StartProgram<MainProgram, kScordoc1>},
      {"8 - <X>it Program.", KeysOf("8X", {keys::Esc}), LeaveMenu<MainProgram>},
      {"9 - <R>ound of the week.(Scorrnd1)", KeysOf("9R"), StartPrintingProgram<kScorrnd1>},
  }};
  return kItems;
}

void DrawMainMenu(Console& con, int recordCount, std::span<const Item> items) {
  con.Clear();
  DrawMainFrame(con);
  CenterText(con, 2, " F A I R L O G ");
  con.Write(4, 20, "There are currently" + FreeInt(recordCount) + "records in the file");
  CenterText(con, 5, PromptLine<MainProgram>({"Enter a Selection ", "  or <Letter> of selection"}, items));
  CenterText(con, 6, "Or press <Esc> to quit");
  con.Write(7, 2, std::string(78, '='));
  WriteMenuItems<MainProgram>(con, 8, 7, items);
  con.Write(21, 3, "Execute Option #1 on initial entry of data into program or change in");
  con.Write(22, 3, "home course. This is essential to establish a home course handicap.");
}

}  // namespace

bool MainProgram::Menu() {
  const auto& items = MainMenuItems();
  DrawMainMenu(con, state.file.RecordCount(), items);
  return Dispatch<MainProgram>(items, *this, MenuKey(), WrongNumber<MainProgram>) == MenuNext::Stay;
}

}  // namespace fairlog
