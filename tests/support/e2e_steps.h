#pragma once
// Steps that the end-to-end tests of several areas take alike in Scorbox1.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/tmux_harness.h"

namespace fairlog::test {

// Types the answer to the prompt on screen (nothing for an empty one) and Enter.
inline void Answer(TmuxSession& t, const std::string& text) {
  if (!text.empty()) t.Type(text);
  t.Keys({"Enter"});
}

// From the main menu, item 2: a new golfer's key and personal data, up to
// "Do you wish to use an existing handicap?".
inline void TypePersonal(TmuxSession& t, const std::string& key, const std::string& last, const std::string& first) {
  t.Keys({"2"});
  ASSERT_TRUE(t.WaitFor("KeyName:")) << t.ScreenText();
  for (const std::string& field :
       std::vector<std::string>{key, "07/04/93", last, first, "1 Main St", "Springfield,IL 62701", "555-1234"})
    Answer(t, field);
  ASSERT_TRUE(t.WaitFor("Do you wish to use an existing handicap?")) << t.ScreenText();
}

// At the add screen's tees question: the answer and the pause, up to the new
// score's "Date:".
inline void AnswerTeesAndPause(TmuxSession& t, const std::string& tees) {
  ASSERT_TRUE(t.WaitFor("Tees used for following scores were (B or W or R): ?")) << t.ScreenText();
  Answer(t, tees);
  ASSERT_TRUE(t.WaitFor("Enter a Carriage Return to continue.")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Date:")) << t.ScreenText();
}

// From the score browser showing a golfer: A, then the tees and the pause.
inline void StartAddScore(TmuxSession& t, const std::string& tees) {
  t.Keys({"a"});
  AnswerTeesAndPause(t, tees);
}

// From the main menu: one score added in the score browser to the golfer
// of key (the tees, then date, score, course rating and slope as typed, an
// empty one taking the home course value), saved, and back on the main menu.
inline void AddOneScore(TmuxSession& t, const std::string& key, const std::string& tees,
                        const std::vector<std::string>& answers) {
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  Answer(t, key);
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  StartAddScore(t, tees);
  for (const std::string& answer : answers) Answer(t, answer);
  ASSERT_TRUE(t.WaitFor("Press <S> to save this record as shown.")) << t.ScreenText();
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("Enter another Score ? (Y/N)")) << t.ScreenText();
  t.Keys({"n"});
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
}

// At "Do you wish to use an existing handicap?": yes, the tees and the
// handicap, up to the question whether the golfer goes into the file.
inline void GiveExistingHandicap(TmuxSession& t, const std::string& tees, const std::string& handicap) {
  Answer(t, "y");
  ASSERT_TRUE(t.WaitFor("Tees to be used to establish handicap are: ?")) << t.ScreenText();
  Answer(t, tees);
  ASSERT_TRUE(t.WaitFor("Enter the EXISTING HANDICAP:?")) << t.ScreenText();
  Answer(t, handicap);
  ASSERT_TRUE(t.WaitFor("Is this correct and ready to put in file?  (Y/N)")) << t.ScreenText();
}

// A print command, SAVER, that keeps each job it is sent as job1, job2, ...
// in the league folder; returns its path.
inline std::string Saver(const TmuxSession& t) {
  const std::string saver = t.PathOf("SAVER");
  WriteFile(saver, "#!/bin/sh\nn=1\nwhile [ -e \"" + t.Folder() + "/job$n\" ]; do n=$((n+1)); done\ncat > \"" +
                       t.Folder() + "/job$n\"\n");
  ::chmod(saver.c_str(), 0755);
  return saver;
}

// The one report saved under Unprinted/ of the league, of kind and ending
// (".pdf"); empty when there is not exactly one such.
inline std::string SavedReport(const TmuxSession& t, const std::string& kind, const std::string& ending) {
  std::string found;
  int count = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(t.PathOf("Unprinted"), ec)) {
    const std::string name = e.path().filename().string();
    if (name.ends_with("-" + kind + ending)) found = e.path().string(), ++count;
  }
  return count == 1 ? found : "";
}

inline const char* const kProgramMenu = "F A I R L O G  P R I N T  M E N U";
inline const char* const kPrintMenu = "G O L F  P R I N T  M E N U";

// From Scorprn1's program menu to the roster's first go-ahead, with the group
// name and the list date typed as given.
inline void StartRoster(TmuxSession& t, const std::string& group = "men's league",
                        const std::string& date = "10/21/91") {
  t.Keys({"1"});
  ASSERT_TRUE(t.WaitFor(kPrintMenu)) << t.ScreenText();
  t.Keys({"1"});
  ASSERT_TRUE(t.WaitFor("Input Name of your golf group:?")) << t.ScreenText();
  Answer(t, group);
  ASSERT_TRUE(t.WaitFor("Enter Date to be put on list.?")) << t.ScreenText();
  Answer(t, date);
}

// The roster printed, and back on the program menu; or, with a text after
// printing, left where that text shows (a box of a report not printed).
inline void PrintRoster(TmuxSession& t, const std::string& group = "men's league", const std::string& after = "") {
  StartRoster(t, group);
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Press <CR> to begin printing.")) << t.ScreenText();
  t.Keys({"Enter"});
  if (!after.empty()) {
    ASSERT_TRUE(t.WaitFor(after)) << t.ScreenText();
    return;
  }
  ASSERT_TRUE(t.WaitFor("1 - Print a list of score data on all players.")) << t.ScreenText();
  t.Keys({"6"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
}

// From Scorprn1's program menu: the browse to the golfer whose key starts
// with prefix (shown shows he is on screen) and his card printed; after is
// what the screen shows then.
inline void PrintCard(TmuxSession& t, const std::string& prefix, const std::string& shown,
                      const std::string& after = "2 - (B>rowse score records") {
  t.Keys({"2"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  Answer(t, prefix);
  ASSERT_TRUE(t.WaitFor(shown)) << t.ScreenText();
  t.Keys({"h"});
  ASSERT_TRUE(t.WaitFor("Press <Enter> to print a handicap card.")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Press Enter or CR to begin printing.")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor(after)) << t.ScreenText();
}

}  // namespace fairlog::test
