// The key and tee rules that Scorbox1's screens and fairlog import share,
// with what an operator or a spreadsheet actually gives: lower case, blanks
// around, accented letters of code page 437, answers spelt out.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "records/key_and_tee.h"

namespace fairlog {
namespace {

TEST(KeyRule, KeysAreUpperCasedAToZAndRefusedEmptyOrWithABlankFirst) {
  const struct {
    std::string typed;
    std::string stored;
    std::optional<KeyFault> fault;
  } cases[] = {
      {"smith", "SMITH", std::nullopt},
      {"McKay  ", "MCKAY  ", std::nullopt},  // trailing blanks go with the padding
      {"o'neil-2", "O'NEIL-2", std::nullopt},
      // Code page 437's accented letters stay as typed: only a to z change.
      {"\x81"
       "ller",
       "\x81"
       "LLER",
       std::nullopt},
      {"", "", KeyFault::Empty},
      {" smith", " SMITH", KeyFault::BlankFirst},
      // All blanks as typed on the screen: a blank first (the import cuts the
      // trailing blanks before it asks, and finds it empty).
      {"   ", "   ", KeyFault::BlankFirst},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeyAsStored(c.typed), c.stored) << c.typed;
    EXPECT_EQ(KeyFaultOf(KeyAsStored(c.typed)), c.fault) << c.typed;
  }
}

TEST(TeeRule, TheTeeCodeIsTheFirstLetterOfTheAnswerAndOnlyBWAndRAreTees) {
  const struct {
    std::string answer;
    char code;
    bool tees;
  } cases[] = {
      {"B", 'B', true},     {"w", 'W', true},        {"  red ", 'R', true},       {"BLUE", 'B', true},
      {"", kNoTees, false}, {"   ", kNoTees, false}, {"*", kDeletionMark, false}, {"x", 'X', false},
      {"gold", 'G', false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TeeCode(c.answer), c.code) << c.answer;
    EXPECT_EQ(IsTees(TeeCode(c.answer)), c.tees) << c.answer;
  }
}

}  // namespace
}  // namespace fairlog
