// The number forms of the screens and printouts, and reading numbers from text.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "text/numform.h"
#include "text/numtext.h"

namespace fairlog {
namespace {

// Pins down how numbers are written and read, mostly as tables of a value and its exact result.
// The Free functions use as many characters as the number needs, with a place for the sign in
// front and a blank behind; Template fits a number to a pattern and puts a % in front when it is
// too wide. NumericValue takes the number a text begins with, while ParseNumberEntry accepts the
// whole text or nothing. The later tests put these functions through infinities, a foreign locale
// and values beyond the range of a double.
TEST(FreeFormat, IntegersHaveASignPlaceAndATrailingBlank) {
  EXPECT_EQ(FreeInt(20), " 20 ");
  EXPECT_EQ(FreeInt(0), " 0 ");
  EXPECT_EQ(FreeInt(-5), "-5 ");
}

TEST(FreeFormat, SinglesUpToSevenSignificantDigits) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {71.5f, " 71.5 "},         {72.0f, " 72 "},
      {113.0f, " 113 "},         {0.5f, " .5 "},
      {-0.5f, "-.5 "},           {0.0f, " 0 "},
      {19.2f, " 19.2 "},         {1e7f, " 1E+07 "},
      {1234567.0f, " 1234567 "}, {12345678.0f, " 1.234568E+07 "},
      {0.001f, " .001 "},        {9.6f, " 9.6 "},
      {-12.25f, "-12.25 "},      {30.0401f, " 30.0401 "},
  };
  // Below 1 there is no zero before the point. Numbers that need more than seven whole digits
  // switch to an exponent: 1234567 stays as it is, but 12345678 is rounded to seven digits as
  // 1.234568E+07.
  for (const auto& c : cases) EXPECT_EQ(FreeSingle(c.value), c.text) << c.value;
}

TEST(Templates, RoundHalvesAwayFromZeroFromTheExactStoredValue) {
  struct Case {
    const char* pattern;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"##.#", 19.2f, "19.2"},
      {"##.#", 9.6f, " 9.6"},
      {"##.#", 0.5, " 0.5"},
      {"##.#", 12.25, "12.3"},
      {"##.#", -12.25, "%-12.3"},
      {"##.#", -5.3f, "-5.3"},
      {"##.#", 9.04f, " 9.0"},
      {"##.#", 100.0, "%100.0"},
      {"##.#", 99.96, "%100.0"},
      {"##", 5.0, " 5"},
      {"##", -3.0, "-3"},
      {"##", 123.0, "%123"},
      {"###.##", 9.035f, "  9.03"},  // the stored single is just below 9.035
      {"###.##", 9.045f, "  9.05"},  // and this one just above 9.045
      {"###.##", 0.125, "  0.13"},
      {"###.##", -12.5, "-12.50"},
      {"###.##", std::numeric_limits<double>::infinity(), "%inf"},
      {"##.#", -std::numeric_limits<double>::infinity(), "%-inf"},
      {"##", std::numeric_limits<double>::quiet_NaN(), "%nan"},
  };
  // The width is judged after rounding: 99.96 would fit ##.# but becomes 100.0, which does not. A
  // minus uses up one of the places, so -5.3 fits and -12.3, with five characters for four places,
  // gets the %.
  for (const auto& c : cases) EXPECT_EQ(Template(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
}

TEST(Rounding, RealToIntegerTakesTheEvenNeighbourOfAHalf) {
  // 12.5 goes down and 13.5 up, each to its even neighbour, whereas the templates round both away
  // from zero.
  EXPECT_EQ(RoundHalfEven(12.5), 12);
  EXPECT_EQ(RoundHalfEven(13.5), 14);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.6), 3);
  EXPECT_EQ(RoundHalfEven(82.42), 82);
  // Too large for a long, so the result is held at the largest one; a plain conversion would be
  // undefined in C++.
  EXPECT_EQ(RoundHalfEven(9e99), std::numeric_limits<long>::max());
}

TEST(NumericValue, TakesTheLongestLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"71.4", 71.4},  {"  113", 113}, {" 5 ", 5}, {"   ", 0},  {"", 0},   {"abc", 0},  {"12abc", 12},
      {"-3.5x", -3.5}, {"1E2", 100},   {"1E", 1},  {".5", 0.5}, {"+7", 7}, {" 15", 15}, {"2.6", 2.6},
  };
  // Text without a leading number gives 0, so the result alone does not tell abc from a real 0. 1E
  // has no exponent digits, so the number ends before the E and reads as 1.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberEntry, TheWholeEntryMustBeANumber) {
  EXPECT_EQ(ParseNumberEntry(" 7 "), 7.0);
  // An empty or blank entry is accepted as 0, not refused.
  EXPECT_EQ(ParseNumberEntry(""), 0.0);
  EXPECT_EQ(ParseNumberEntry("   "), 0.0);
  EXPECT_EQ(ParseNumberEntry("-1.5e1"), -15.0);
  // A leading zero does not make the number octal.
  EXPECT_EQ(ParseNumberEntry("01012"), 1012.0);
  EXPECT_FALSE(ParseNumberEntry("12abc"));
  EXPECT_FALSE(ParseNumberEntry("1 2"));
  EXPECT_FALSE(ParseNumberEntry("."));
  EXPECT_FALSE(ParseNumberEntry("abc"));
  // NumericValue reads 1E as 1; here the letter left over spoils the whole entry.
  EXPECT_FALSE(ParseNumberEntry("1e"));
}

}  // namespace
}  // namespace fairlog

namespace fairlog {
namespace {

// Values without digits and values that round to nothing, in every form: a
// hand-edited course field of 1E39, a damaged record's 00 00 80 7F.
TEST(NumberForms, InfinitiesNotANumberAndNegativeZero) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    double value;
    // The results of FreeSingle, of Template with ##.# and with ###.##, and of FreeWhole, in this
    // order.
    const char *single, *index, *list, *whole;
  };
  const Case cases[] = {
      {inf, " %inf ", "%inf", "%inf", " %inf "},
      {-inf, " %-inf ", "%-inf", "%-inf", " %-inf "},
      {nan, " %nan ", "%nan", "%nan", " %nan "},
      {-0.0, " 0 ", " 0.0", "  0.00", " 0 "},
      {-0.04, "-.04 ", " 0.0", " -0.04", " 0 "},
      {-0.004, "-.004 ", " 0.0", "  0.00", " 0 "},
      {-0.05, "-.05 ", "-0.1", " -0.05", " 0 "},
      {40000.4, " 40000.4 ", "%40000.4", "%40000.40", " %40000 "},
      {-32768.0, "-32768 ", "%-32768.0", "%-32768.00", "-32768 "},
      {-32769.0, "-32769 ", "%-32769.0", "%-32769.00", " %-32769 "},
  };
  // A minus is dropped when the rounded value is zero: -0.04 is 0.0 in ##.# but keeps its sign in
  // ###.##. FreeWhole writes -32768, the lowest 16-bit integer, plainly and marks -32769 and 40000
  // with a %.
  for (const Case& c : cases) {
    EXPECT_EQ(FreeSingle(static_cast<float>(c.value)), c.single) << c.value;
    EXPECT_EQ(Template("##.#", c.value), c.index) << c.value;
    EXPECT_EQ(Template("###.##", c.value), c.list) << c.value;
    EXPECT_EQ(FreeWhole(c.value), c.whole) << c.value;
  }
  EXPECT_EQ(Template("##", -0.4), " 0");
  // A double cannot hold 1e30 exactly; these are the digits of the value it does hold.
  EXPECT_EQ(FreeWhole(1e30), " %1000000000000000019884624838656 ");
}

// Numbers are read and written alike under any locale: a German one, whose
// decimal mark is a comma, must not turn "71.5" into 71 or 71.5 into "71,5".
TEST(NumbersAndTheLocale, ReadingAndWritingNeverFollowIt) {
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
  EXPECT_EQ(NumericValue("71.5"), 71.5);
  // D is taken as an exponent letter like E, so 1.5D3 is 1500.
  EXPECT_EQ(ParseNumberEntry(" 1.5D3 "), 1500.0);
  // The comma is no decimal mark even here, and since the whole entry must be a number, it is
  // refused and not cut to 71.
  EXPECT_EQ(ParseNumberEntry("71,5"), std::nullopt);
  EXPECT_EQ(FreeSingle(71.5f), " 71.5 ");
  EXPECT_EQ(FreeSingle(1.2e-7f), " 1.2E-07 ");
  EXPECT_EQ(Template("##.#", 5.25), " 5.3");
  EXPECT_EQ(Template("###.##", 1234.5), "%1234.50");
  // The checks above are all EXPECTs, which do not leave the test when they fail, so the locale is
  // put back in either case.
  std::setlocale(LC_ALL, "C");
}

// Out of a double's range a number reads as the C library always read it.
TEST(NumericValue, BeyondTheRangeOfADoubleAsTheCLibraryReadsIt) {
  for (const char* text : {"1e400", "-1E400", "1e-400", "-1e-400", "0.000001e-320", "123456789e300",
                           "1e99999999999999999999", "1e-99999999999999999999", "4.9e-324", "1.7976931348623157e308"}) {
    const double expected = std::strtod(text, nullptr);
    const double got = NumericValue(text);
    // Zero and minus zero compare equal, so the sign is checked separately; otherwise -1e-400
    // could lose its minus unnoticed.
    EXPECT_TRUE(got == expected && std::signbit(got) == std::signbit(expected)) << text << ": " << got;
  }
}

}  // namespace
}  // namespace fairlog
