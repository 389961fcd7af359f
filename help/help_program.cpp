#include "help/help_program.h"

#include <array>

#include "help/topics.h"
#include "screen/menu.h"
#include "screen/screen.h"
#include "system/program_start.h"
#include "terminal/console.h"

namespace fairlog {

const Key& HelpProgram::MenuKey() {
  state.menuKey = WaitHelpKey(con);
  return state.menuKey;
}

void HelpProgram::StartUp() {
  ShowWelcome(con, "Welcome to Fairlog Help");
  Pause(con, 1);
  DrawMainFrame(con);
}

void HelpProgram::Run() {
  StartUp();
  while (TopicMenu()) {
  }
  End();
}

void HelpProgram::End() {
  con.Clear();
  con.Flush();
}

void HelpProgram::HandOver(const std::string& program) {
  const std::string failure = starter.Start(program);
  // Still here: the program could not be started.
  PressAnyKey(con, failure);
}

void HelpProgram::ShowTopic(int topic) {
  static HelpTopic (*const kTopics[])() = {HelpTopic2, HelpTopic3, HelpTopic4, HelpTopic5, HelpTopic6, HelpTopic7};
  // Every key goes on to the next screen, Esc too: a topic is read to its end.
  for (HelpScreen screen : kTopics[topic - 2]()) {
    ShowHelpScreen(con, screen);
    MenuKey();
  }
  con.Clear();
}

namespace {

template <int topic>
MenuNext Topic(HelpProgram& p) {
  p.ShowTopic(topic);
  return MenuNext::Stay;
}

MenuNext BackToMain(HelpProgram& p) {
  p.HandOver("Scorbox1");
  return MenuNext::Stay;
}

// Not on the menu: a beep, and the next key only brings the menu back.
MenuNext Beep(HelpProgram& p) {
  p.con.Bell();
  p.MenuKey();
  return MenuNext::Stay;
}

using Item = MenuItem<HelpProgram>;

const std::array<Item, 8>& TopicMenuItems() {
  static const std::array<Item, 8> kItems = {{
      {"2 - Help for Main Menu items.", KeysOf("2"), Topic<2>},
      {"3 - Help on Entering new players into system.", KeysOf("3"), Topic<3>},
      {"4 - Help for Setting HOME and AWAY course configuration.", KeysOf("4"), Topic<4>},
      {"5 - Help on printing lists and schedules.", KeysOf("5"), Topic<5>},
      {"6 - Help on making lists by handicap.", KeysOf("6"), Topic<6>},
      {"7 - Help for viewing Golf and personnel records.", KeysOf("7"), Topic<7>},
      {"8 - Return to Main Module, (Scorbox1)", KeysOf("8"), BackToMain},
      {"9 - <X>it Program.", KeysOf("9X", {keys::Esc}), LeaveMenu<HelpProgram>},
  }};
  return kItems;
}

// The prompt has always offered 1 to 10 for the items 2 to 9.
constexpr MenuPrompt kTopicPrompt{" Enter a Selection ", " Or press <Esc> to quit", 10};

void DrawTopicMenu(Console& con, std::span<const Item> items) {
  con.Clear();
  DrawMainFrame(con);
  CenterText(con, 2, "   F A I R L O G  H E L P  ");
  CenterText(con, 4, PromptLine<HelpProgram>(kTopicPrompt, items));
  con.Write(7, 2, std::string(78, '='));
  WriteMenuItems<HelpProgram>(con, 9, 7, items);
}

}  // namespace

bool HelpProgram::TopicMenu() {
  const auto& items = TopicMenuItems();
  DrawTopicMenu(con, items);
  return Dispatch<HelpProgram>(items, *this, MenuKey(), Beep) == MenuNext::Stay;
}

}  // namespace fairlog
