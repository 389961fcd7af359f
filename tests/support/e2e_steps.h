#pragma once
// Steps that the end-to-end tests of several areas take alike in Scorbox1.
#include <gtest/gtest.h>

#include <string>

#include "support/tmux_harness.h"

namespace fairlog::test {

// Types the answer to the prompt on screen (nothing for an empty one) and Enter.
inline void Answer(TmuxSession& t, const std::string& text) {
  if (!text.empty()) t.Type(text);
  t.Keys({"Enter"});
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

}  // namespace fairlog::test
