#pragma once
// The round of the week: Rounds/YYYY-MM-DD[-N].json in the league folder.
// It keeps what the round was played under (the course's values, each
// player's tees and handicaps at the draw), the draw and its groups, and
// each player's gross score and whether it went into his record. The
// golfer file stays the only truth for scores; a round only remembers what
// was posted from it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "handicap/course_holes.h"
#include "handicap/hole_scoring.h"
#include "records/league_files.h"
#include "records/tee_times.h"
#include "system/clock.h"

namespace fairlog {

// The tees of the course as they were: B, W, R.
struct RoundTee {
  float rating = 0.0f;
  float slope = 0.0f;
  float par = 0.0f;
};

struct RoundCourse {
  bool home = true;
  std::string name;  // CP437, trimmed
  std::array<RoundTee, 3> tees{};
  // The holes the round plays, and each tee's holes as they were when it was
  // opened (none for a round of totals on a course without them).
  RoundHoles played = RoundHoles::Eighteen;
  CourseHoles holes;
  // The tee's values; a code other than B, W or R has none.
  const RoundTee* Tee(char code) const;
};

enum class DrawMethod { Abcd, Random, Balanced, ByIndex };

// A hole's score on a card: kNoHoleScore for a hole not yet scored,
// kPickedUp for a hole picked up (X), else the strokes.
inline constexpr int kNoHoleScore = 0;
inline constexpr int kPickedUp = -1;

struct RoundPlayer {
  std::string key;        // CP437, as the record holds it, trailing blanks removed
  std::string lastName;   // trimmed
  std::string firstName;  // trimmed
  char tee = ' ';
  float index = 0.0f;
  bool hasIndex = false;  // five scores or more
  double courseHandicap = 0;
  int playingHandicap = 0;
  char flight = 'A';
  // The gross as the round has it: typed on the score sheet, or the score
  // his record holds for the round once posted. Posted without a gross: the
  // score was moved off the round's date by a correction; it counts for
  // nothing.
  std::optional<int> gross;
  bool posted = false;
  // No longer in the league, his score not posted: shown as deleted, never
  // posted, ranked or given points. A posted player keeps his result when
  // he leaves the league later.
  bool left = false;
  // Whether his result counts: a gross, and not one of a golfer gone.
  bool Scored() const { return gross.has_value() && !left; }
  // A round by holes: a score a hole played (round_data/round_holes.h), and
  // the gross held hole by hole to the maximum, once every hole is scored.
  std::vector<int> holeScores;
  std::optional<int> adjusted;
  // A nine posted as an eighteen-hole score: the nine added to this one (his
  // nine played before it, or the league's expected nine), set on the nine
  // that posts; and the name of the round of the pair's other nine, on both
  // nines of a pair.
  std::optional<NineScore> addedNine;
  std::string pairedWith;
};

struct RoundGroup {
  std::string time;
  std::string tee;           // "1", "10" or the shotgun's hole
  std::vector<int> players;  // positions in Round::players
};

enum class RoundState {
  Open,     // players, draw and scores being worked on
  Posting,  // a save was under way: settled from the records at the next start
  Posted,   // the last save went through
};

struct Round {
  std::int16_t date = 0;  // MMDDY, as the scores it posts carry it
  int year = 0;           // the year the date's one digit stands for (StoredDateDay)
  int number = 1;         // the N of a second round on one day (1: none)
  RoundCourse course;
  ScheduleKind start = ScheduleKind::FirstTee;
  std::string firstTime;  // hhmm as typed
  DrawMethod method = DrawMethod::Abcd;
  std::uint64_t seed = 0;
  RoundState state = RoundState::Open;
  bool byHoles = false;  // the score sheet takes a score a hole, not the totals
  std::vector<RoundPlayer> players;
  std::vector<RoundGroup> groups;

  int Month() const { return date / 1000; }
  int Day() const { return date / 10 % 100; }
  // Whether every player is in the records with his score.
  bool WhollyPosted() const;
  // Whether any player's score is in the records: the players and the draw
  // then stay as they are.
  bool AnyPosted() const;
  // A round with players, all of them posted: a new one is next.
  bool Finished() const { return !players.empty() && WhollyPosted(); }
  // The players as the sheets list them: group by group, then any not in a
  // group (all of them before the draw), as positions in players.
  std::vector<int> InGroupOrder() const;
  // The player with this key (trailing blanks ignored), or nullptr.
  const RoundPlayer* Find(const std::string& key) const;
};

// A date typed as MMDDY that names a day (nullopt otherwise); its year is
// the one its scores' date stands for (StoredDateDay).
std::optional<std::int16_t> CheckRoundDate(double typed, const DateTime& today);
// hhmm: four digits or fewer, hours 0..23, minutes 0..59.
bool IsClockTime(const std::string& typed);
// A time as the round shows it everywhere: four digits, 807 as 0807; a text
// that is no time stays as it is.
std::string ClockText(const std::string& hhmm);

// The round's date as the sheets print it: 12-24-2026.
std::string RoundDateText(const Round& round);
// The round as the screens name it: its date, and "-2" for the second round
// of a day (12-24-2026-2).
std::string RoundTitle(const Round& round);
// "2026-12-24" and "2026-12-24-2" for the second round of the day.
std::string RoundName(const Round& round);
// The round file's path in the league folder.
std::string RoundPath(const std::string& folder, const Round& round);
// The same as an entry of the league folder: Rounds/2026-12-24.json.
std::string RoundFileEntry(const Round& round);
// The names of the round files of the league (without ".json"), oldest first.
std::vector<std::string> ListRounds(const std::string& folder);
// The first number N from 1 whose name is not yet taken for the round's day.
int FreeRoundNumber(const std::string& folder, const Round& round);

// The file's text (UTF-8 JSON) and back; ParseRound throws FileError naming
// the file when the text is not a round.
std::string RoundJson(const Round& round);
Round ParseRound(const std::string& text, const std::string& name);
// Reads a round file of the league by its name; FileError when it cannot.
Round ReadRound(const std::string& folder, const std::string& name);
// Writes the round aside, flushes and renames it into place (the folder is
// made when missing).
void WriteRound(const std::string& folder, const Round& round);

const char* StartKindName(ScheduleKind kind);
const char* DrawMethodName(DrawMethod method);

}  // namespace fairlog
