// In the real terminal: two new golfers typed in from the main menu, one with
// an existing handicap and one with his first scores, read back from
// LeagData.Ran byte by byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/e2e_steps.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// 129 bytes of personal data, index and tees, then 20 score slots of 12 bytes: 129 + 240 = 369.
constexpr std::size_t kRecord = 369;

// One record as the file holds it: blank-padded texts, little-endian numbers.
class RecordBytes {
 public:
  // Cuts or pads the text to the width, so the replacement is as long as what it replaces and the
  // later offsets stay put.
  RecordBytes& Text(std::size_t at, std::size_t width, std::string text) {
    text.resize(width, ' ');
    bytes_.replace(at, width, text);
    return *this;
  }
  // Low byte first: 1012 is 0x03F4 and is stored as F4 03.
  RecordBytes& Int16(std::size_t at, std::uint16_t v) {
    bytes_[at] = static_cast<char>(v & 0xFF);
    bytes_[at + 1] = static_cast<char>(v >> 8);
    return *this;
  }
  // Copies the bits of the float and writes them lowest byte first by shifting, so the result does
  // not depend on the byte order of the machine running the test.
  RecordBytes& Single(std::size_t at, float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    for (std::size_t i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return *this;
  }
  // Slots count from 1 to 20. Slot 1 starts at byte 129, slot 2 at 141, and slot 20 at 357, ending
  // exactly at 369.
  RecordBytes& Score(int slot, std::uint16_t date, std::uint16_t score, float rating, float slope) {
    const std::size_t at = 129 + 12 * static_cast<std::size_t>(slot - 1);
    return Int16(at, date).Int16(at + 2, score).Single(at + 4, rating).Single(at + 8, slope);
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_ = std::string(kRecord, '\0');  // unused score slots are all zero
};

// The fields follow each other without gaps up to byte 121. Total, index and tees, bytes 121 to
// 128, are left to the caller and are zero until then.
RecordBytes Personal(const std::string& key, const std::string& last, const std::string& first) {
  RecordBytes r;
  r.Text(0, 15, key).Text(15, 8, "07/04/93").Text(23, 15, last).Text(38, 10, first);
  r.Text(48, 30, "1 Main St").Text(78, 30, "Springfield,IL 62701").Text(108, 13, "555-1234");
  return r;
}

// Waits for each new prompt or record count before sending the next keys, so that no key reaches
// the terminal ahead of the screen it is meant for.
TEST(GolferEntryEndToEnd, ExistingHandicapAndFirstScoresLandInTheFile) {
  TmuxSession t;
  // Ratings, slopes and pars follow the name, each in the order blue, white, red.
  WriteFile(t.PathOf("HoCseDat.Seq"),
            "\"Quarry Oak\",\"74.1\",\"72.0\",\"70.2\",\"130\",\"113\",\"110\",\"73\",\"72\",\"70\"\r\n");
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 0 records in the file")) << t.ScreenText();

  TypePersonal(t, "smith", "Smith", "John");
  GiveExistingHandicap(t, "w", "10");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("There are currently 1 records in the file")) << t.ScreenText();

  TypePersonal(t, "jones", "Jones", "Ann");
  // The empty answer turns down an existing handicap and leads to the first scores.
  Answer(t, "");
  ASSERT_TRUE(t.WaitFor("Tees used for following scores were: ?")) << t.ScreenText();
  Answer(t, "r");
  ASSERT_TRUE(t.WaitFor("How many Scores to Enter?:")) << t.ScreenText();
  Answer(t, "2");
  ASSERT_TRUE(t.WaitFor("Da 2 :")) << t.ScreenText();
  for (const char* a : {"12311", "90", "", ""}) Answer(t, a);  // the red home values
  ASSERT_TRUE(t.WaitFor("Da 1 :")) << t.ScreenText();
  for (const char* a : {"1012", "85", "71.5", "120"}) Answer(t, a);
  ASSERT_TRUE(t.WaitFor("Is this correct and ready to put in file?  (Y/N)")) << t.ScreenText();
  t.Keys({"y"});
  ASSERT_TRUE(t.WaitFor("There are currently 2 records in the file")) << t.ScreenText();
  t.Keys({"8"});
  // The file is read only after the program has ended.
  ASSERT_TRUE(t.WaitForExit());

  RecordBytes smith = Personal("SMITH", "Smith", "John");
  // 10 x 100 / 96 + par 72 = 82.42: five scores of 82 on 72.0/113; the
  // differential 10 times the single 0.96, rounded to single precision.
  smith.Text(121, 3, " 5 ").Single(124, 9.59999943f).Text(128, 1, "W");
  for (int slot = 1; slot <= 5; ++slot) smith.Score(slot, 0, 82, 72.0f, 113.0f);
  // No index is set for her: two scores give none, so bytes 124 to 127 stay zero.
  RecordBytes jones = Personal("JONES", "Jones", "Ann");
  jones.Text(121, 3, " 2 ").Text(128, 1, "R");
  // Slot 2 was typed first and took 70.2 and 110 from the red tees.
  jones.Score(1, 1012, 85, 71.5f, 120.0f).Score(2, 12311, 90, 70.2f, 110.0f);

  const std::string file = ReadFile(t.PathOf("LeagData.Ran"));
  // Must be fatal, as the loop below reads both records in full.
  ASSERT_EQ(file.size(), 2 * kRecord);
  const std::string expected[2] = {smith.Bytes(), jones.Bytes()};
  for (std::size_t r = 0; r < 2; ++r)
    for (std::size_t i = 0; i < kRecord; ++i)
      ASSERT_EQ(static_cast<unsigned char>(file[r * kRecord + i]), static_cast<unsigned char>(expected[r][i]))
          << "record " << r + 1 << ", byte " << i;

  // Both are indexed when the program starts again.
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 2 records in the file")) << t.ScreenText();
  t.Keys({"2"});
  ASSERT_TRUE(t.WaitFor("KeyName:"));
  // Lower case must still find the stored JONES, which shows that the index works after a restart.
  Answer(t, "jones");
  ASSERT_TRUE(t.WaitFor("KeyName exists - duplicates are not allowed")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("Last Name: JONES"));
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("There are currently 2 records in the file")) << t.ScreenText();
  t.Keys({"Escape"});
  EXPECT_TRUE(t.WaitForExit());
}

// A mistyped golfer is not saved by Esc at "Is this correct ...", and N at
// the existing-handicap question goes on to the first scores, where an
// empty count leaves; a date typed in words gets the rule with its example.
TEST(GolferEntryEndToEnd, EscAtTheQuestionAndNAtTheExistingHandicapSaveNothing) {
  TmuxSession t;
  WriteFile(t.PathOf("HoCseDat.Seq"),
            "\"Quarry Oak\",\"74.1\",\"72.0\",\"70.2\",\"130\",\"113\",\"110\",\"73\",\"72\",\"70\"\r\n");
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 0 records in the file")) << t.ScreenText();

  TypePersonal(t, "smith", "Smiht", "John");
  GiveExistingHandicap(t, "w", "10");
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("There are currently 0 records in the file")) << t.ScreenText();

  TypePersonal(t, "jones", "Jones", "Ann");
  Answer(t, "n");
  ASSERT_TRUE(t.WaitFor("P U T  S C O R E S  I N T O  N E W  R E C O R D")) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor("Tees used for following scores were: ?")) << t.ScreenText();
  Answer(t, "r");
  ASSERT_TRUE(t.WaitFor("How many Scores to Enter?:")) << t.ScreenText();
  Answer(t, "1");
  ASSERT_TRUE(t.WaitFor("Da 1 :")) << t.ScreenText();
  Answer(t, "Jan 1, 2027");
  EXPECT_TRUE(t.WaitFor("Redo from start A date is MMDDY, e.g. 12016 for 1 December 2026")) << t.ScreenText();
  for (const char* a : {"1017", "85", "", ""}) Answer(t, a);
  ASSERT_TRUE(t.WaitFor("Is this correct and ready to put in file?  (Y/N)")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("There are currently 0 records in the file")) << t.ScreenText();
  t.Keys({"8"});
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), "");
}

}  // namespace
}  // namespace fairlog::test
