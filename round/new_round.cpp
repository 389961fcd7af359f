// Screen 1: a round of the league chosen from their list, or a new one
// (date, course, start kind, first time).
#include "records/course_stats.h"
#include "records/score_date.h"
#include "round/holes_screen.h"
#include "round/round_program.h"
#include "round/screens.h"
#include "round_data/nine_posting.h"
#include "round_data/round_draw.h"
#include "round_data/round_players.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "system/clock.h"
#include "system/files.h"
#include "terminal/console.h"
#include "text/numtext.h"
#include "text/text.h"

namespace fairlog {
namespace {

// Asks the questions from top to bottom of the screen and fills a local Round. Esc at the date, or
// a no to a second round on the day, returns nothing, and as the open round in p.state is not
// assigned here, OpenRound can then simply leave.
std::optional<Round> AskNewRound(RoundProgram& p) {
  Console& con = p.con;
  const DateTime today = p.clock.Now();
  Round r;
  std::optional<std::int16_t> date;
  con.Write(21, 7, "Esc at the date goes back to the menu.");
  const std::string typed = ReadChecked(
      con, 6, 7, "Date of the round (MMDDY, such as 12246)? ",
      [&](const std::string& t) -> std::optional<std::string> {
        // The check also keeps its result: date holds the parsed value of the last text tried.
        // Returning nothing accepts the text, and a string is the complaint shown. Esc is let
        // through here because EscMode::Answer delivers it as an answer.
        const auto value = ParseNumberEntry(t);
        date = value ? CheckRoundDate(*value, today) : std::nullopt;
        if (t == "\x1b" || date.has_value()) return std::nullopt;
        return "A round's date is MMDDY, a day: 12246 is 24 December 2026";
      },
      EscMode::Answer);
  if (typed == "\x1b") return std::nullopt;
  ClearBlock(con, 21, 21, 1, 80);
  // Cannot be empty here: the check accepts only a good date or Esc, and Esc has returned above.
  r.date = *date;
  // MMDDY holds only the last digit of the year, so the full year is worked out with today's date:
  // the 6 of 12246 becomes 2026.
  r.year = StoredDateDay(r.date, today).year;
  // A second round on a day is opened only when asked for.
  r.number = FreeRoundNumber(p.folder, r);
  if (r.number > 1 &&
      !AskYesNo(p, 7, 7, RoundDateText(r) + " has a round already: open another, " + RoundTitle(r) + " (Y/N)? "))
    return std::nullopt;
  const std::string course =
      UpperCase(Trim(ReadAccepted(con, 7, 7, "Course: <H>ome or <A>way? ", [](const std::string& t) {
        const std::string a = UpperCase(Trim(t));
        return a == "H" || a == "A";
      })));
  r.course.home = course == "H";
  const std::string start =
      Trim(ReadAccepted(con, 8, 7, "Start: 1 first tee, 2 first and tenth tee, 3 shotgun? ", [](const std::string& t) {
        const std::string a = Trim(t);
        return a == "1" || a == "2" || a == "3";
      }));
  // The answers 1, 2 and 3 become 0, 1 and 2, so the enumerators of ScheduleKind must stay in the
  // order of the question.
  r.start = static_cast<ScheduleKind>(start[0] - '1');
  r.firstTime = ClockText(ReadChecked(con, 9, 7, "First starting time (hhmm, such as 0800)? ",
                                      [](const std::string& t) -> std::optional<std::string> {
                                        if (IsClockTime(t)) return std::nullopt;
                                        return "A time is hhmm on a 24-hour clock: 0800, or 1330 for half past one";
                                      }));
  const CourseStats stats = ReadCourseFile(p.PathOf(r.course.home ? kHomeCourseFile : kAwayCourseFile));
  // Replaces the whole course, the home flag included; the flag is passed in so that the answer
  // given above is not lost.
  r.course = CourseOfRound(stats, r.course.home);
  if (r.course.name.empty()) r.course.name = r.course.home ? "Home course" : "Away course";
  AskRoundHoles(p, r);
  r.seed = NewSeed();
  return r;
}

}  // namespace

// The round in p.state is replaced only once all the questions are answered, so every way out
// before that leaves it as it was. Choosing an existing round is finished inside ChooseRound; only
// New goes on here.
void OpenRound(RoundProgram& p) {
  Console& con = p.con;
  if (ChooseRound(p) != RoundChoice::New) return;
  StartScreen(p, " N E W  R O U N D ");
  // No (or Esc) keeps the round open as it is.
  if (p.state.round && !RoundIsDone(*p.state.round) &&
      !AskYesNo(p, 4, 7, "Leave the round of " + RoundDateText(*p.state.round) + " open and start a new one (Y/N)? "))
    return;
  std::optional<Round> round = AskNewRound(p);
  if (!round) return;
  p.state.round = std::move(round);
  // The message comes only when the save succeeded.
  if (p.SaveRound())
    PressAnyKey(con, "The round " + RoundTitle(*p.state.round) + " is open: choose its players with 2");
}

}  // namespace fairlog
