#include "cli/demo.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <system_error>

#include "cli/league_access.h"
#include "cli/messages.h"
#include "handicap/handicap_by_rule.h"
#include "handicap/handicap_log.h"
#include "handicap/league_settings.h"
#include "handicap/score_entry.h"
#include "handicap/score_rule.h"
#include "records/course_stats.h"
#include "records/golfer_file.h"
#include "records/league_files.h"
#include "records/schedule_config.h"
#include "records/score_slots.h"
#include "round_data/round.h"
#include "round_data/round_draw.h"
#include "round_data/round_players.h"
#include "round_data/round_posting.h"
#include "system/files.h"
#include "text/cp437.h"

namespace fairlog::cli {
namespace {

using Days = std::chrono::sys_days;

// The league's two courses, as the course screens would store them.
const CourseStats kHome = {{"Quarry Oak", "73.5", "72.5", "71.2", "124", "116", "113", "72", "71", "70"}};
const CourseStats kAway = {{"Heron Creek", "71.8", "70.1", "68.9", "131", "125", "118", "72", "72", "72"}};
constexpr const char* kScheduleTitle = "FRIDAY EVENING MEN'S AND LADIES' HANDICAP";

constexpr int kWeeks = 16;  // the season: the last two weeks are rounds of the week
constexpr int kAwayWeeks[] = {4, 9};

// A golfer of the demonstration: his personal data (UTF-8 here, stored in
// code page 437), the tees he plays, how well he plays (the index his
// scores tend to), the handicap he came with (none: below 0) and the week
// he joined.
struct DemoGolfer {
  const char* key;
  const char* last;
  const char* first;
  const char* street;
  const char* city;
  const char* phone;
  char tee;
  double plays;
  double handicap;
  int joins;
};

// Keys in an order of their own, names with letters beyond A to Z, two keys
// that begin alike (SMITH, SMITHERS), two golfers who came without a
// handicap and one who came late in the season; by its end every golfer
// has an index under either rule.
const DemoGolfer kGolfers[] = {
    {"TULLY", "Tully", "Dermot", "14 Quarry Lane", "Millbrook, NY 12545", "845-555-0114", 'B', 4.4, 4.6, 0},
    {"ASTROM", "Åström", "Björn", "3 Birch Road", "Millbrook, NY 12545", "845-555-0103", 'B', 6.8, 7.1, 0},
    {"SMITH", "Smith", "John", "77 Main Street", "Millbrook, NY 12545", "845-555-0177", 'W', 10.2, 10.0, 0},
    {"BARLOW", "Barlow", "Kit", "5 Mill Street", "Stanford, NY 12581", "845-555-0105", 'W', 5.3, 5.3, 0},
    {"NUNEZ", "Núñez", "José", "210 Route 44", "Amenia, NY 12501", "845-555-0210", 'W', 22.1, 21.4, 0},
    {"COLBY", "Colby", "Nat", "9 Elm Court", "Millbrook, NY 12545", "845-555-0109", 'W', 18.2, 18.9, 0},
    {"MULLER", "Müller", "Jürgen", "41 Hillside Drive", "Stanford, NY 12581", "845-555-0141", 'B', 7.5, 7.0, 0},
    {"FENTON", "Fenton", "Eve", "2 Orchard Way", "Millbrook, NY 12545", "845-555-0102", 'R', 24.0, 23.2, 0},
    {"WHITMORE", "Whitmore", "Max", "18 Church Street", "Amenia, NY 12501", "845-555-0118", 'W', 15.5, -1, 0},
    {"HOLLIS", "Hollis", "Dan", "60 Valley Road", "Millbrook, NY 12545", "845-555-0160", 'B', 3.1, 2.8, 0},
    {"IVERSEN", "Iversen", "Kari", "12 Lakeview Terrace", "Stanford, NY 12581", "845-555-0112", 'R', 27.6, 28.3, 0},
    {"SMITHERS", "Smithers", "Ann", "8 Maple Avenue", "Millbrook, NY 12545", "845-555-0108", 'R', 17.7, 17.0, 0},
    {"JENNINGS", "Jennings", "Paul", "33 Station Road", "Amenia, NY 12501", "845-555-0133", 'W', 14.9, 15.6, 0},
    {"KOWALSKI", "Kowalski", "Adam", "5 Pine Hill", "Millbrook, NY 12545", "845-555-0155", 'W', 16.3, 16.3, 0},
    {"OKAFOR", "Okafor", "Chidi", "27 Brook Street", "Stanford, NY 12581", "845-555-0127", 'W', 11.0, -1, 2},
    {"LINDQVIST", "Lindqvist", "Åsa", "90 North Road", "Millbrook, NY 12545", "845-555-0190", 'R', 19.8, 20.5, 0},
    {"GARCIA", "García", "Luis", "15 River Road", "Amenia, NY 12501", "845-555-0115", 'W', 12.7, 12.4, 0},
    {"PRICE", "Price", "Helen", "4 School Lane", "Millbrook, NY 12545", "845-555-0104", 'R', 29.4, 30.1, 0},
    {"MARSH", "Marsh", "Greg", "71 Oak Street", "Stanford, NY 12581", "845-555-0171", 'W', 9.7, 9.9, 0},
    {"QUILL", "Quill", "Liam", "6 Mill Pond Road", "Millbrook, NY 12545", "845-555-0106", 'W', 13.6, 14.2, 0},
    {"DUBOIS", "Dubois", "René", "22 Academy Street", "Amenia, NY 12501", "845-555-0122", 'W', 21.5, 22.0, 0},
    {"VOSS", "Voss", "Ingrid", "13 Cedar Lane", "Millbrook, NY 12545", "845-555-0113", 'R', 25.2, 24.7, 0},
    {"ARCHER", "Archer", "Colin", "50 Front Street", "Stanford, NY 12581", "845-555-0150", 'W', 8.6, 8.8, 0},
    {"YOUNG", "Young", "Tom", "1 Bridge Street", "Millbrook, NY 12545", "845-555-0101", 'W', 20.0, 19.6, 12},
};
constexpr int kGolferCount = static_cast<int>(std::size(kGolfers));

// The two rounds of the week, in the season's last two weeks: the first
// posted, the second with every score on its score sheet, to be posted.
struct DemoRound {
  bool home;
  ScheduleKind start;
  const char* firstTime;
  DrawMethod method;
  std::uint64_t seed;
  int absentEvery;  // every n-th golfer of the league stays away
  bool posted;
};
const DemoRound kRounds[] = {
    {true, ScheduleKind::FirstTee, "1700", DrawMethod::Abcd, 20261, 6, true},
    {false, ScheduleKind::Shotgun, "1630", DrawMethod::Balanced, 20262, 4, false},
};

// The numbers of the season: std::mt19937 gives the same sequence on every
// library, and only its plain output is used.
class SeasonDice {
 public:
  // A whole number from low to high.
  int Between(int low, int high) {
    return low + static_cast<int>(engine_() % static_cast<std::uint32_t>(high - low + 1));
  }
  bool OneIn(int n) { return engine_() % static_cast<std::uint32_t>(n) == 0; }

 private:
  std::mt19937 engine_{1991};
};

Days DayOfDate(const DateTime& d) {
  using namespace std::chrono;
  return sys_days{year{d.year} / month{static_cast<unsigned>(d.month)} / day{static_cast<unsigned>(d.day)}};
}

DateTime DateOfDay(Days d, int hour) {
  const std::chrono::year_month_day ymd{d};
  DateTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.hour = hour;
  return t;
}

// The date as a score stores it, MMDDY.
std::int16_t StoredDate(Days d) {
  const DateTime t = DateOfDay(d, 0);
  return static_cast<std::int16_t>(t.month * 1000 + t.day * 10 + t.year % 10);
}

// The date as the entry screen's "Today's Date" is typed: MM-DD-YY.
std::string EntryDate(Days d) {
  const DateTime t = DateOfDay(d, 0);
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", t.month % 100, t.day % 100, t.year % 100);
  return text;
}

// The last Friday before the day.
Days LastFridayBefore(Days today) {
  Days d = today - std::chrono::days{1};
  while (std::chrono::weekday{d} != std::chrono::Friday) d -= std::chrono::days{1};
  return d;
}

// What a golfer who plays to the index scores off tees of this rating and
// slope on a given evening.
std::int16_t Gross(const DemoGolfer& g, float rating, float slope, SeasonDice& dice) {
  const double expected = static_cast<double>(rating) + g.plays * static_cast<double>(slope) / 113.0;
  return static_cast<std::int16_t>(std::lround(expected) + dice.Between(-3, 6));
}

// The folder must be new or empty: a league in it is named, anything else
// in it is said, and nothing of it is touched.
void RequireEmptyFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(folder, ec)) {
    fs::create_directories(folder, ec);
    if (ec) throw Failure(ShownPath(folder) + ": " + ec.message());
    return;
  }
  if (!fs::is_directory(folder, ec)) throw Failure(ShownPath(folder) + " is not a folder");
  for (const LeagueEntry& entry : kLeagueEntries) {
    if (fs::exists(fs::path(folder) / entry.name, ec))
      throw Failure(ShownPath(folder) + " holds a league (" + entry.name +
                    "); a demonstration league is made only in a new or empty folder");
  }
  fs::directory_iterator it(folder, ec);
  if (ec) throw Failure(ShownPath(folder) + ": " + ec.message());
  if (it != fs::directory_iterator{})
    throw Failure(ShownPath(folder) + " is not empty (it holds " + it->path().filename().string() +
                  "); a demonstration league is made only in a new or empty folder");
}

std::string Field(const char* utf8, std::size_t width) { return FitField(Utf8ToCp437(utf8), width); }

class DemoMaker {
 public:
  DemoMaker(std::string folder, Days today) : folder_(std::move(folder)), lastWeek_(LastFridayBefore(today)) {}

  DemoLeague Make(const std::string& ruleName) {
    WriteSettings(ruleName);
    rule_ = ReadHandicapRule(folder_);
    history_ = rule_.ReadHistory(folder_);
    WriteCourseFile(Path(kHomeCourseFile), kHome);
    WriteCourseFile(Path(kAwayCourseFile), kAway);
    WriteScheduleConfig(Path(kConfigFileName), kScheduleTitle);
    for (int week = 0; week < kWeeks - static_cast<int>(std::size(kRounds)); ++week) PlayWeek(week);
    // The records and their history, one step.
    WriteLeagueRecords(folder_, league_, history_.Changes());
    history_.Made();
    DemoLeague made;
    made.folder = folder_;
    made.golfers = kGolferCount;
    made.rule = std::string(rule_.Words());
    int week = kWeeks - static_cast<int>(std::size(kRounds));
    for (const DemoRound& round : kRounds) {
      made.rounds.push_back(PlayRound(round, week++));
      if (!round.posted) made.openRound = made.rounds.back();
    }
    made.scores = scores_;
    return made;
  }

 private:
  std::string Path(const char* name) const { return folder_ + "/" + name; }
  Days Week(int week) const { return lastWeek_ - std::chrono::weeks{kWeeks - 1 - week}; }
  std::string Day(int week) const { return DayOf(DateOfDay(Week(week), 21)); }

  // League.toml with the rule named, which every index of the league is
  // then computed by: the rule is read back from the file, as every program
  // reads it.
  void WriteSettings(const std::string& ruleName) {
    const std::string path = Path(kSettingsFile);
    const LeagueSettings empty =
        LeagueSettings::Parse("# The demonstration league's settings (man fairlog-league describes them).\n", path);
    ReplaceFileAtomically(path, empty.WithValue(kHandicapTable, "rule", "\"" + ruleName + "\""));
  }

  // The golfer as the entry screen stores him, with the five scores of the
  // handicap he came with, or none.
  GolferRecord Enter(const DemoGolfer& d, int week) {
    GolferRecord g;
    g.keyName = FitField(d.key, GolferRecord::kKeyNameWidth);
    g.entryDate = FitField(EntryDate(Week(week) - std::chrono::days{week == 0 ? 7 : 0}), GolferRecord::kEntryDateWidth);
    g.lastName = Field(d.last, GolferRecord::kLastNameWidth);
    g.firstName = Field(d.first, GolferRecord::kFirstNameWidth);
    g.street = Field(d.street, GolferRecord::kStreetWidth);
    g.cityStateZip = Field(d.city, GolferRecord::kCityStateZipWidth);
    g.phone = Field(d.phone, GolferRecord::kPhoneWidth);
    g.teeType = d.tee;
    g.SetScoreCount(0);
    if (d.handicap >= 0) {
      float rating = 0, slope = 0;
      SelectTeeValues(kHome, d.tee, rating, slope);
      const double score = rule_.ScoreForHandicap(d.handicap, slope, rating);
      GiveExistingHandicap(rule_, g, d.tee, static_cast<std::int16_t>(score), rating, slope);
      Recompute(g, ScoreChange::Start, week);
    }
    return g;
  }

  // One evening of the season: who joins is entered, most of the others
  // play, each score put in as the score browser adds it (on the home
  // course the rating and slope left empty, so that they are the tees'
  // own); one who joins without a handicap has that evening's score as his
  // first.
  void PlayWeek(int week) {
    const bool away = std::find(std::begin(kAwayWeeks), std::end(kAwayWeeks), week) != std::end(kAwayWeeks);
    const CourseStats& course = away ? kAway : kHome;
    for (const DemoGolfer& d : kGolfers) {
      const bool joins = d.joins == week;
      if (joins) league_.push_back(Enter(d, week));
      if (d.joins > week || (!joins && dice_.OneIn(5))) continue;
      GolferRecord& g = league_[static_cast<std::size_t>(Position(d))];
      float homeRating = 0, homeSlope = 0;
      SelectTeeValues(kHome, g.teeType, homeRating, homeSlope);
      ScoreEntry typed;
      float rating = homeRating, slope = homeSlope;
      if (away) {
        SelectTeeValues(course, d.tee, rating, slope);
        typed.courseRating = rating;
        typed.slope = slope;
      }
      typed.date = StoredDate(Week(week));
      typed.score = Gross(d, rating, slope, dice_);
      ScoreEntry stored = typed;
      stored.courseRating = OrHomeValue(typed.courseRating, homeRating);
      stored.slope = OrHomeValue(typed.slope, homeSlope);
      if (!EntryRefusals(stored, rule_).empty())
        throw Failure(std::string("a score of the demonstration is refused for ") + d.key);
      if (g.ScoreCount() == 0) {
        ScoreSlots slots;
        slots.date[1] = stored.date;
        slots.score[1] = stored.score;
        slots.courseRating[1] = stored.courseRating;
        slots.slope[1] = stored.slope;
        StoreFirstScores(g, slots, d.tee, 1);
        Recompute(g, ScoreChange::Start, week);
      } else {
        AddScore(g, typed, homeRating, homeSlope);
        Recompute(g, ScoreChange::NewScore, week);
      }
      ++scores_;
    }
  }

  // The golfers are entered in the order they joined, and so stand in the
  // file; the key order is another.
  int Position(const DemoGolfer& d) const {
    for (std::size_t i = 0; i < league_.size(); ++i)
      if (league_[i].keyName == FitField(d.key, GolferRecord::kKeyNameWidth)) return static_cast<int>(i);
    throw Failure(std::string("the demonstration lost its golfer ") + d.key);
  }

  // The index by the rule, from the golfer's history where the rule keeps
  // one, which the change revises, on the evening's day.
  void Recompute(GolferRecord& g, ScoreChange change, int week) {
    rule_.ComputeIndex(g, history_, change, DateOfDay(Week(week), 21));
  }

  // A round of the week as Scorrnd1 makes it: the course of the day, the
  // players with their handicaps at the draw, the flights and the groups,
  // every gross on the score sheet, then posted as one step, or kept open.
  std::string PlayRound(const DemoRound& d, int week) {
    const std::vector<GolferRecord> league = ReadLeagueRecords(folder_);
    const DateTime evening = DateOfDay(Week(week), 21);
    Round r;
    r.date = StoredDate(Week(week));
    r.year = evening.year;
    r.course = CourseOfRound(d.home ? kHome : kAway, d.home);
    r.start = d.start;
    r.firstTime = d.firstTime;
    r.method = d.method;
    r.seed = d.seed;
    r.number = FreeRoundNumber(folder_, r);
    std::vector<int> records;
    for (std::size_t i = 0; i < league.size(); ++i) {
      if ((i + 1) % static_cast<std::size_t>(d.absentEvery) == 0) continue;
      r.players.push_back(PlayerOfRound(league[i], r.course, rule_));
      records.push_back(static_cast<int>(i) + 1);
    }
    SetFlights(r, records, rule_);
    PlaceGroups(r, DrawGroups(r));
    for (RoundPlayer& p : r.players) {
      const RoundTee* tee = r.course.Tee(p.tee);
      p.gross = Gross(Demo(p.key), tee->rating, tee->slope, dice_);
    }
    if (!d.posted) {
      WriteRound(folder_, r);
      return RoundName(r);
    }
    const PostingResult posted = PostRound(folder_, r, evening, rule_);
    if (!posted.problems.empty()) throw Failure("a round of the demonstration: " + posted.problems.front());
    scores_ += posted.posted;
    return RoundName(r);
  }

  const DemoGolfer& Demo(const std::string& key) const {
    for (const DemoGolfer& d : kGolfers)
      if (key == d.key) return d;
    throw Failure("the demonstration lost its golfer " + key);
  }

  std::string folder_;
  HandicapRule rule_;
  Days lastWeek_;
  SeasonDice dice_;
  std::vector<GolferRecord> league_;
  LeagueHistory history_;
  int scores_ = 0;
};

}  // namespace

DemoLeague MakeDemoLeague(const std::string& folder, const std::string& ruleName, Clock& clock) {
  // A rule League.toml does not take is said before anything is made.
  try {
    HandicapRuleOf("rule = \"" + ruleName + "\"");
  } catch (const SettingsError& e) {
    // Said of the option, not of a line of a file.
    const std::string what = e.what();
    const std::string key = std::string(kHandicapTable) + ".rule: ";
    const auto at = what.find(key);
    throw UsageError("--rule: " + (at == std::string::npos ? what : what.substr(at + key.size())));
  }
  RequireEmptyFolder(folder);
  const std::string absolute = AbsolutePath(folder);
  // Held from the first file to the last, so that no program opens the
  // league half made.
  const WriterHold hold(absolute, clock);
  try {
    return DemoMaker(absolute, DayOfDate(clock.Now())).Make(ruleName);
  } catch (const FileError& e) {
    throw Failure(std::string("the demonstration league could not be made: ") + e.what());
  }
}

}  // namespace fairlog::cli
