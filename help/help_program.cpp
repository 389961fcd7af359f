#include "help/help_program.h"

#include "help/topics.h"
#include "platform/console.h"
#include "platform/program_start.h"
#include "screen/screen.h"

namespace fairlog {

const std::string& HelpProgram::MenuKey() {
  state.menuKey = WaitHelpKey(con);
  return state.menuKey;
}

void HelpProgram::StartUp() {
  con.Clear();
  DrawWelcomeBox(con, 10, 20, 14, 61);
  CenterText(con, 12, "Welcome to Fairlog Help");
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
  static HelpTopic (*const kTopics[])() = {HelpTopic2, HelpTopic3, HelpTopic4,
                                           HelpTopic5, HelpTopic6, HelpTopic7};
  // Every key goes on to the next screen, Esc too: a topic is read to its end.
  for (HelpScreen screen : kTopics[topic - 2]()) {
    ShowHelpScreen(con, screen);
    MenuKey();
  }
  con.Clear();
}

namespace {

void DrawTopicMenu(Console& con) {
  con.Clear();
  DrawMainFrame(con);
  CenterText(con, 2, "   F A I R L O G  H E L P  ");
  CenterText(con, 4, " Enter a Selection (1 - 10) Or press <Esc> to quit");
  con.Write(7, 2, std::string(78, '='));
  static const char* const kItems[] = {
      "2 - Help for Main Menu items.",
      "3 - Help on Entering new players into system.",
      "4 - Help for Setting HOME and AWAY course configuration.",
      "5 - Help on printing lists and schedules.",
      "6 - Help on making lists by handicap.",
      "7 - Help for viewing Golf and personnel records.",
      "8 - Return to Main Module, (Scorbox1)",
      "9 - <X>it Program.",
  };
  WriteLines(con, 9, 7, kItems);
}

}  // namespace

bool HelpProgram::TopicMenu() {
  DrawTopicMenu(con);
  const std::string key = MenuKey();
  if (key == "9" || key == "X" || key == EscKey) return false;
  if (key.size() == 1 && key[0] >= '2' && key[0] <= '7') {
    ShowTopic(key[0] - '0');
  } else if (key == "8") {
    HandOver("Scorbox1");
  } else {
    // Not on the menu: a beep, and the next key only brings the menu back.
    con.Bell();
    MenuKey();
  }
  return true;
}

}  // namespace fairlog
