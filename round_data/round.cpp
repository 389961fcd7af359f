/*
 * Turns a round held in memory into the JSON text of its file and back, and names, lists, reads
 * and writes those files. Writing runs from WriteRound through RoundJson to the small Json
 * helpers; reading runs from ReadRound through ParseRound to RoundOf, which takes the fields
 * through the checks of Fields before they reach the Round. Both directions share tables of names,
 * so a table's order must match its enum and its words must match the files already written. Names
 * and keys are CP437 in memory and UTF-8 in the file. A value refused on reading surfaces as a
 * FileError naming the file, and no half-filled Round gets out.
 */
#include "round_data/round.h"

#include <sys/stat.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <regex>

#include "handicap/score_rule.h"
#include "records/score_date.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "text/cp437.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

// The file keeps its fields in the order written, for a reader of the file.
using json = nlohmann::ordered_json;

// A single as the shortest decimal that reads back as the same single, so
// that the file shows 71.2 and not 71.19999694824219.
double Shortest(float value) {
  // JSON has no infinity or NaN: the library would write null, and Real would then refuse the
  // whole file at the next read. Such a value is stored as 0 instead.
  if (!std::isfinite(value)) return 0.0;
  const std::string text = ShortestSingle(value);
  double shortest = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), shortest);  // never the locale's decimal mark
  return shortest;
}

// These tables are indexed by the enum's value when writing, and OneOf's position is cast back to
// the enum when reading. RoundState::Posted is 2 and so writes "posted". Reordering a table or its
// enum changes what existing files mean, and rewording an entry makes them unreadable.
const char* const kStartNames[] = {"first tee", "first and tenth tee", "shotgun"};
const char* const kMethodNames[] = {"ABCD", "random", "balanced", "by index"};
const char* const kStateNames[] = {"open", "posting", "posted"};

// The library's dump throws on bytes that are not UTF-8, so a CP437 name with an accented letter
// has to be converted before it goes into the JSON.
std::string Utf8(const std::string& cp437) { return Cp437ToUtf8(cp437); }
std::string Cp437(const std::string& utf8) { return Utf8ToCp437(utf8); }

json TeeJson(const RoundTee& t) {
  return {{"rating", Shortest(t.rating)}, {"slope", Shortest(t.slope)}, {"par", Shortest(t.par)}};
}

// In the order of RoundHoles: HolesJson indexes it by the enum's value and ReadHoles casts the
// position back.
const char* const kPlayedNames[] = {"18", "front", "back"};

// The rating is held in whole tenths: 356 is written as 35.6, and NineOf rounds it back to 356.
json NineJson(const NineRating& n) { return {{"rating", n.rating / 10.0}, {"slope", n.slope}}; }

json HoleListJson(const HoleValues& values) { return json(std::vector<int>(values.begin(), values.end())); }

// What a round by holes keeps: the holes played, the sheet, each tee's holes.
json HolesJson(const Round& r) {
  // Made an object from the start, since a json left without a value would be written as null,
  // which ReadHoles refuses when no tee has holes.
  json tees = json::object();
  for (int t = 0; t < kTeeCount; ++t) {
    const TeeHoles* tee = r.course.holes.Tee(kTeeCodes[t]);
    // A tee without holes is left out of the file; on reading, its absence leaves that tee as a
    // fresh Round has it.
    if (tee == nullptr) continue;
    tees[std::string(1, kTeeCodes[t])] = {{"par", HoleListJson(tee->par)},
                                          {"stroke_index", HoleListJson(tee->strokeIndex)},
                                          {"yards", HoleListJson(tee->yards)},
                                          {"front", NineJson(tee->front)},
                                          {"back", NineJson(tee->back)}};
  }
  return {{"played", kPlayedNames[static_cast<int>(r.course.played)]},
          {"sheet", r.byHoles ? "holes" : "totals"},
          {"tees", tees}};
}

// A hole's score: a number, "X" for a hole picked up, null for none yet.
json HoleScoresJson(const std::vector<int>& scores) {
  json list = json::array();
  for (int s : scores) {
    if (s == kPickedUp)
      list.push_back("X");
    else if (s == kNoHoleScore)
      list.push_back(nullptr);
    else
      list.push_back(s);
  }
  return list;
}

json PlayerJson(const RoundPlayer& p) {
  json j = {{"key", Utf8(p.key)},
            {"last_name", Utf8(p.lastName)},
            {"first_name", Utf8(p.firstName)},
            {"tee", std::string(1, p.tee)},
            {"index", Shortest(p.index)},
            {"has_index", p.hasIndex},
            {"course_handicap", std::isfinite(p.courseHandicap) ? p.courseHandicap : 0.0},
            {"playing_handicap", p.playingHandicap},
            {"flight", std::string(1, p.flight)},
            {"gross", nullptr},
            {"posted", p.posted},
            {"left", p.left}};
  // "gross" stands in the file as null when there is none, because PlayerOf insists on finding it.
  // The fields below are written just when set, and PlayerOf asks Has before reading them.
  if (p.gross) j["gross"] = *p.gross;
  if (!p.holeScores.empty()) j["hole_scores"] = HoleScoresJson(p.holeScores);
  if (p.adjusted) j["adjusted"] = *p.adjusted;
  if (p.addedNine)
    j["added_nine"] = {
        {"score", p.addedNine->score}, {"rating", p.addedNine->rating / 10.0}, {"slope", p.addedNine->slope}};
  if (!p.pairedWith.empty()) j["paired_with"] = p.pairedWith;
  return j;
}

// A group in the file names its players by key, while RoundGroup holds positions. An unknown key
// throws here, and ParseRound turns that into its FileError.
int PlayerPosition(const std::vector<RoundPlayer>& players, const std::string& key) {
  for (std::size_t i = 0; i < players.size(); ++i)
    if (players[i].key == key) return static_cast<int>(i);
  throw std::runtime_error("the group's player " + Utf8(key) + " is not among the players");
}

// Position 0 is the home course, which is how RoundOf tests it. RoundJson writes the same two
// words itself, so a change here has to be made there too.
const char* const kCourseNames[] = {"home", "away"};

// What is wrong with a round file: the field and the rule it breaks, said
// to the person who will look at the file.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The fields of an object of the file (`where` names it: "the round",
// "player 3"), each read only as the kind of value it may hold and within
// its range, so that no value of the file reaches the program as another.
class Fields {
 public:
  Fields(const json& j, std::string where) : j_(j), where_(std::move(where)) {
    if (!j_.is_object()) throw Bad(where_ + " is not an object {...}");
  }
  const json& At(const char* name) const {
    // Looked up with find because operator[] on a const json object is undefined for a missing
    // key.
    const auto it = j_.find(name);
    if (it == j_.end()) throw Bad(where_ + " has no \"" + name + "\"");
    return *it;
  }
  bool Has(const char* name) const { return j_.contains(name); }
  // Marked noreturn so that the readers below can end in a call to it without returning a value.
  [[noreturn]] void Fail(const char* name, const std::string& rule) const {
    throw Bad(where_ + ": \"" + name + "\" " + rule);
  }
  // A whole number from low to high.
  long long Whole(const char* name, long long low, long long high) const {
    const json& v = At(name);
    // The parser keeps non-negative whole numbers as unsigned and negative ones as signed, hence
    // two tests. The unsigned value is compared with high before it is cast: 18446744073709551615
    // cast first would become -1 and pass a range of -999 to 999. This needs a high that is not
    // negative. A number written with a decimal point, such as 72.0, is refused.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() <= static_cast<std::uint64_t>(high) &&
        static_cast<long long>(v.get<std::uint64_t>()) >= low)
      return static_cast<long long>(v.get<std::uint64_t>());
    if (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() >= low &&
        v.get<std::int64_t>() <= high)
      return v.get<std::int64_t>();
    Fail(name, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  }
  // A number of the size a rating, a slope, a par or a handicap has, that a
  // single holds.
  double Real(const char* name) const {
    const json& v = At(name);
    if (v.is_number()) {
      const double d = v.get<double>();
      // The bound also keeps the value well inside what Single can cast to a float.
      if (std::isfinite(d) && std::fabs(d) <= 1e6) return d;
    }
    Fail(name, "must be a number from -1000000 to 1000000");
  }
  float Single(const char* name) const { return static_cast<float>(Real(name)); }
  bool Flag(const char* name) const {
    const json& v = At(name);
    if (!v.is_boolean()) Fail(name, "must be true or false");
    return v.get<bool>();
  }
  std::string Text(const char* name) const {
    const json& v = At(name);
    if (!v.is_string()) Fail(name, "must be a text in double quotes");
    return v.get<std::string>();
  }
  // One character of the allowed ones.
  char Letter(const char* name, std::string_view allowed) const {
    const std::string t = Cp437(Text(name));
    if (t.size() != 1 || allowed.find(t[0]) == std::string_view::npos)
      Fail(name, "must be one character of \"" + std::string(allowed) + "\"");
    return t[0];
  }
  // The position of the text among the names.
  template <std::size_t N>
  int OneOf(const char* name, const char* const (&names)[N]) const {
    const std::string t = Text(name);
    std::string known;
    for (std::size_t i = 0; i < N; ++i) {
      if (t == names[i]) return static_cast<int>(i);
      // Builds the choices for the message as it goes: three names read "open", "posting" or
      // "posted", two read "home" or "away". The comparison is exact, capitals included.
      known += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + "\"" + names[i] + "\"";
    }
    Fail(name, "must be " + known);
  }
  const json& List(const char* name) const {
    const json& v = At(name);
    if (!v.is_array()) Fail(name, "must be a list [...]");
    return v;
  }

 private:
  const json& j_;
  std::string where_;
};

RoundTee TeeOf(const json& j, const std::string& where) {
  const Fields f(j, where);
  return {f.Single("rating"), f.Single("slope"), f.Single("par")};
}

// A tee's eighteen holes: whole numbers from low to high.
HoleValues HoleListOf(const Fields& f, const char* name, int low, int high) {
  const json& list = f.List(name);
  // The size is settled before the loop indexes the list by position.
  if (list.size() != kCourseHoles) f.Fail(name, "must list the 18 holes");
  HoleValues values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const json& v = list[i];
    // With low at 0 or more, as the callers have it, an unsigned number too large for 64 signed
    // bits turns negative here and is refused as too low.
    if (!v.is_number_integer() || v.get<std::int64_t>() < low || v.get<std::int64_t>() > high)
      f.Fail(name, "must hold whole numbers from " + std::to_string(low) + " to " + std::to_string(high));
    values[i] = static_cast<int>(v.get<std::int64_t>());
  }
  return values;
}

NineRating NineOf(const json& j, const std::string& where) {
  const Fields f(j, where);
  const double rating = f.Real("rating");
  if (rating < 0.0 || rating > 100.0) f.Fail("rating", "must be a nine's course rating, 0 for none");
  // Rounded rather than cut, so that a product a hair under a whole tenth does not lose one. The
  // range test above comes first and keeps the result to 0 to 1000 tenths.
  return {static_cast<Tenths>(std::lround(rating * 10.0)), static_cast<int>(f.Whole("slope", 0, 200))};
}

void ReadHoles(const json& j, Round& r) {
  const Fields f(j, "the holes");
  r.course.played = static_cast<RoundHoles>(f.OneOf("played", kPlayedNames));
  const char* const sheets[] = {"totals", "holes"};
  r.byHoles = f.OneOf("sheet", sheets) == 1;
  const json& tees = f.At("tees");
  if (!tees.is_object()) f.Fail("tees", "must be an object {...}");
  for (const auto& [code, t] : tees.items()) {
    // The length is tested as well, so that a key such as "BW" is not taken for its first letter.
    if (code.size() != 1 || TeeNumber(code[0]) < 0) f.Fail("tees", "must be of the tees B, W and R");
    const Fields tee(t, "the holes of the tees " + code);
    TeeHoles holes;
    holes.par = HoleListOf(tee, "par", 1, 20);
    holes.strokeIndex = HoleListOf(tee, "stroke_index", 1, kCourseHoles);
    holes.yards = HoleListOf(tee, "yards", 0, 9999);
    holes.front = NineOf(tee.At("front"), "the front nine of the tees " + code);
    holes.back = NineOf(tee.At("back"), "the back nine of the tees " + code);
    r.course.holes.tees[static_cast<std::size_t>(TeeNumber(code[0]))] = holes;
  }
}

// A player's card by holes: at most eighteen, each null (none yet), "X"
// (picked up) or the strokes.
std::vector<int> HoleScoresOf(const Fields& f) {
  const json& list = f.List("hole_scores");
  // A shorter list is accepted, so the size of holeScores cannot be taken to be 18 by those who
  // read it.
  if (list.size() > kCourseHoles) f.Fail("hole_scores", "must list 18 holes at most");
  std::vector<int> scores;
  for (const json& v : list) {
    // In memory 0 and -1 mark a hole without a score and one picked up. The file may not use those
    // numbers: they fall outside 1 to 99, and null and "X" stand for them.
    if (v.is_null())
      scores.push_back(kNoHoleScore);
    else if (v.is_string() && v.get<std::string>() == "X")
      scores.push_back(kPickedUp);
    else if (v.is_number_integer() && v.get<std::int64_t>() >= 1 && v.get<std::int64_t>() <= 99)
      scores.push_back(static_cast<int>(v.get<std::int64_t>()));
    else
      f.Fail("hole_scores", "must hold the strokes of each hole (1 to 99), \"X\" or null");
  }
  return scores;
}

RoundPlayer PlayerOf(const json& j, const std::string& where) {
  const Fields f(j, where);
  RoundPlayer p;
  p.key = Cp437(f.Text("key"));
  // The length is counted in CP437, one byte a character. Blanks around the key are refused
  // because keys are compared exactly: Find trims the key it is asked for, so a stored one with
  // trailing blanks would never match.
  if (p.key.empty() || p.key.size() > 15 || p.key != Trim(p.key))
    f.Fail("key", "must be a key of 1 to 15 characters, without blanks around it");
  p.lastName = Cp437(f.Text("last_name"));
  p.firstName = Cp437(f.Text("first_name"));
  // Any one character: tees the course has no values for post nothing, and
  // fairlog check names them.
  const std::string tee = Cp437(f.Text("tee"));
  // Measured after the conversion: a character beyond ASCII takes two or more bytes in UTF-8 but
  // one in CP437.
  if (tee.size() != 1) f.Fail("tee", "must be one character");
  p.tee = tee[0];
  p.index = f.Single("index");
  p.hasIndex = f.Flag("has_index");
  p.courseHandicap = f.Real("course_handicap");
  p.playingHandicap = static_cast<int>(f.Whole("playing_handicap", -999, 999));
  p.flight = f.Letter("flight", "ABCDEFGH");
  // The field must be there, with null for no gross; a missing "gross" is refused, unlike a
  // missing "adjusted" below.
  if (!f.At("gross").is_null()) p.gross = static_cast<int>(f.Whole("gross", -32768, 32767));
  p.posted = f.Flag("posted");
  p.left = f.Has("left") && f.Flag("left");  // not in the files of earlier versions
  if (f.Has("hole_scores")) p.holeScores = HoleScoresOf(f);
  if (f.Has("adjusted") && !f.At("adjusted").is_null())
    p.adjusted = static_cast<int>(f.Whole("adjusted", -32768, 32767));
  if (f.Has("added_nine")) {
    const Fields nine(f.At("added_nine"), "the nine added to " + Utf8(p.key) + "'s");
    p.addedNine = NineScore{static_cast<int>(nine.Whole("score", 1, 999)),
                            static_cast<Tenths>(std::lround(nine.Real("rating") * 10.0)),
                            static_cast<int>(nine.Whole("slope", 1, 999))};
  }
  if (f.Has("paired_with")) p.pairedWith = f.Text("paired_with");
  return p;
}

Round RoundOf(const json& j) {
  const Fields f(j, "the round");
  Round r;
  r.date = static_cast<std::int16_t>(f.Whole("date", 1010, 12319));
  // The range alone lets through numbers that are no day, such as 1990, which would be month 1 and
  // day 99. The largest value allowed, 12319, fits the 16 bits of the date.
  if (DateRefusal(r.date)) f.Fail("date", "must be a day as MMDDY: 12246 is 24 December of a year ending in 6");
  r.year = static_cast<int>(f.Whole("year", 1, 9999));
  r.number = static_cast<int>(f.Whole("number", 1, 9999));
  const Fields c(f.At("course"), "the course");
  r.course.home = c.OneOf("course", kCourseNames) == 0;
  r.course.name = Cp437(c.Text("name"));
  const Fields tees(c.At("tees"), "the course's tees");
  for (int t = 0; t < 3; ++t) {
    // The letters follow the order of RoundCourse::tees, the same order that RoundCourse::Tee and
    // RoundJson use. The second character ends the string for At.
    const char name[2] = {"BWR"[t], '\0'};
    r.course.tees[static_cast<std::size_t>(t)] = TeeOf(tees.At(name), std::string("the tees ") + name);
  }
  r.start = static_cast<ScheduleKind>(f.OneOf("start", kStartNames));
  r.firstTime = f.Text("first_time");
  if (!IsClockTime(r.firstTime)) f.Fail("first_time", "must be a time hhmm, such as 0800");
  const Fields draw(f.At("draw"), "the draw");
  r.method = static_cast<DrawMethod>(draw.OneOf("method", kMethodNames));
  const json& seed = draw.At("seed");
  // Checked here and not through Whole, whose limits are signed: a seed may use all 64 bits, and
  // half of its values would not fit.
  if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<std::int64_t>() >= 0))
    draw.Fail("seed", "must be a whole number from 0 to 18446744073709551615");
  r.seed = seed.get<std::uint64_t>();
  r.state = static_cast<RoundState>(f.OneOf("state", kStateNames));
  // A file without "holes" keeps the defaults of Round: eighteen holes, a sheet of totals and no
  // holes for the tees.
  if (f.Has("holes")) ReadHoles(f.At("holes"), r);
  const json& players = f.List("players");
  // Tested before the loop, which compares each new player with all those before him.
  if (players.size() > kMaxGolfers) f.Fail("players", "holds more players than a league has golfers");
  for (const json& p : players) {
    r.players.push_back(PlayerOf(p, "player " + std::to_string(r.players.size() + 1)));
    for (std::size_t i = 0; i + 1 < r.players.size(); ++i)
      if (r.players[i].key == r.players.back().key)
        throw Bad("the player " + Utf8(r.players.back().key) + " stands twice among the players");
  }
  // One flag for each position in players, so the players have to be read before the groups. A
  // player in no group is accepted, as before the draw; InGroupOrder lists such players last.
  std::vector<bool> placed(r.players.size(), false);
  for (const json& g : f.List("groups")) {
    const Fields group(g, "group " + std::to_string(r.groups.size() + 1));
    RoundGroup rg{group.Text("time"), group.Text("tee"), {}};
    for (const json& key : group.List("players")) {
      if (!key.is_string()) group.Fail("players", "must be a list of the players' keys");
      const int at = PlayerPosition(r.players, Cp437(key.get<std::string>()));
      if (placed[static_cast<std::size_t>(at)])
        throw Bad("the player " + key.get<std::string>() + " stands in two groups, or twice in one");
      placed[static_cast<std::size_t>(at)] = true;
      rg.players.push_back(at);
    }
    r.groups.push_back(std::move(rg));
  }
  return r;
}

// Where the text stops being JSON: its line and column, as an editor shows
// them.
std::string PlaceOf(const std::string& text, std::size_t byte) {
  int line = 1, column = 1;
  for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A round's file as an entry of the league folder.
std::string RoundEntry(const std::string& name) { return std::string(kRoundsFolder) + "/" + name + ".json"; }

// YYYY-MM-DD or YYYY-MM-DD-N.
const std::regex& RoundNamePattern() {
  // Group 1 is the day and group 3 the number N, from 1 to 9999 without leading zeros. Just the
  // shape is tested, not whether the day exists. Being static, the pattern is compiled once.
  static const std::regex pattern(R"(^(\d{4}-\d{2}-\d{2})(-([1-9]\d{0,3}))?$)");
  return pattern;
}

}  // namespace

const RoundTee* RoundCourse::Tee(char code) const {
  // Lower-case b, w and r are accepted too. The pointer returned leads into this course's own tees
  // and is good only while the course is there.
  switch (code == 'b' || code == 'w' || code == 'r' ? static_cast<char>(code - 'a' + 'A') : code) {
    case 'B': return &tees[0];
    case 'W': return &tees[1];
    case 'R': return &tees[2];
    default: return nullptr;
  }
}

bool Round::WhollyPosted() const {
  // True for a round without players as well, which is why Finished also asks that there be some.
  return std::all_of(players.begin(), players.end(), [](const RoundPlayer& p) { return p.posted; });
}

std::vector<int> Round::InGroupOrder() const {
  std::vector<int> order;
  std::vector<bool> placed(players.size(), false);
  for (const RoundGroup& g : groups)
    for (int i : g.players) {
      // The positions in the groups index placed unchecked, so they must be valid for players.
      // Removing or reordering players without mending the groups breaks this.
      order.push_back(i);
      placed[static_cast<std::size_t>(i)] = true;
    }
  for (std::size_t i = 0; i < players.size(); ++i)
    if (!placed[i]) order.push_back(static_cast<int>(i));
  return order;
}

bool Round::AnyPosted() const {
  return std::any_of(players.begin(), players.end(), [](const RoundPlayer& p) { return p.posted; });
}

const RoundPlayer* Round::Find(const std::string& key) const {
  // The keys in players are stored without trailing blanks, so just the one asked for is trimmed.
  // The pointer returned no longer holds once players grows or is reordered.
  const std::string wanted = TrimRight(key);
  for (const RoundPlayer& p : players)
    if (p.key == wanted) return &p;
  return nullptr;
}

std::optional<std::int16_t> CheckRoundDate(double typed, const DateTime& today) {
  // Written as the negation of a range so that NaN, which fails both comparisons, is refused
  // before the cast to int, where it would be undefined.
  if (!(typed >= 1010 && typed <= 12319) || typed != std::floor(typed)) return std::nullopt;
  const int mmddy = static_cast<int>(typed);
  if (!StoredDateDay(mmddy, today).Known()) return std::nullopt;
  return static_cast<std::int16_t>(mmddy);
}

bool IsClockTime(const std::string& typed) {
  const std::string t = Trim(typed);
  // At most four digits reach atoi, so it cannot overflow. The digits are compared directly
  // because isdigit is undefined for a negative char, which a CP437 letter can be.
  if (t.empty() || t.size() > 4 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int hhmm = std::atoi(t.c_str());
  // The last two digits are the minutes: 807 is 8 and 07, 45 is 0 and 45, and 1260 is refused for
  // its 60 minutes.
  return hhmm / 100 <= 23 && hhmm % 100 <= 59;
}

std::string ClockText(const std::string& hhmm) {
  const std::string t = Trim(hhmm);
  if (!IsClockTime(t)) return hhmm;
  // IsClockTime has refused texts longer than four characters, so the subtraction cannot wrap; 45
  // becomes 0045.
  return std::string(4 - t.size(), '0') + t;
}

std::string RoundDateText(const Round& round) {
  return TwoDigits(round.Month()) + "-" + TwoDigits(round.Day()) + "-" + std::to_string(round.year);
}

std::string RoundTitle(const Round& round) {
  return RoundDateText(round) + (round.number > 1 ? "-" + std::to_string(round.number) : "");
}

std::string RoundName(const Round& round) {
  char text[32];
  // For date 12246 and year 2026, Month gives 12 and Day gives 24, so the name is 2026-12-24. The
  // fixed widths are needed by RoundNamePattern and by the sort in ListRounds; a name of another
  // shape would be written but not listed.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", round.year % 10000, round.Month() % 100, round.Day() % 100);
  std::string name = text;
  if (round.number > 1) name += "-" + std::to_string(round.number);
  return name;
}

std::string RoundFileEntry(const Round& round) { return RoundEntry(RoundName(round)); }

std::string RoundPath(const std::string& folder, const Round& round) {
  return EntryPath(folder, RoundEntry(RoundName(round)));
}

std::vector<std::string> ListRounds(const std::string& folder) {
  struct Found {
    std::string day;
    int number;
    std::string name;
  };
  std::vector<Found> found;
  std::vector<FolderItem> items;
  try {
    items = ListEntryFolder(folder, kRoundsFolder);
  } catch (const LinkRefused&) {
    // Caught ahead of FileError and passed on, so that a refused link is not taken for a folder
    // without rounds.
    throw;
  } catch (const FileError&) {
    // A folder that cannot be read holds no round to list.
  }
  for (const FolderItem& item : items) {
    const std::string& file = item.name;
    if (item.kind != FolderItem::Kind::File || !file.ends_with(".json")) continue;
    const std::string name = file.substr(0, file.size() - 5);
    std::smatch m;
    if (!std::regex_match(name, m, RoundNamePattern())) continue;
    // A name without a suffix counts as number 1 and so sorts ahead of the day's "-2".
    found.push_back({m[1].str(), m[3].matched ? std::atoi(m[3].str().c_str()) : 1, name});
  }
  // The day sorts as text because its parts have fixed widths. The number is compared as a number,
  // since as text "-10" would come before "-2".
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.day != b.day ? a.day < b.day : a.number < b.number; });
  std::vector<std::string> names;
  for (const Found& f : found) names.push_back(f.name);
  return names;
}

int FreeRoundNumber(const std::string& folder, const Round& round) {
  // Works on a copy, so the caller's round keeps its number. With 2026-12-24 and 2026-12-24-2
  // present it returns 3, and a gap left by a missing file is filled first. The number is found,
  // not reserved, until the round is written.
  Round probe = round;
  for (probe.number = 1;; ++probe.number)
    if (!EntryExists(folder, RoundEntry(RoundName(probe)))) return probe.number;
}

std::string RoundJson(const Round& r) {
  json tees = json::object();
  for (int t = 0; t < 3; ++t) tees[std::string(1, "BWR"[t])] = TeeJson(r.course.tees[static_cast<std::size_t>(t)]);
  // Explicit arrays, so that a round without players or groups writes [] and not null, which List
  // would refuse.
  json players = json::array();
  for (const RoundPlayer& p : r.players) players.push_back(PlayerJson(p));
  json groups = json::array();
  for (const RoundGroup& g : r.groups) {
    json keys = json::array();
    // Written as the player's key and not his position, so the groups stay right for someone
    // reading the file.
    for (int i : g.players) keys.push_back(Utf8(r.players[static_cast<std::size_t>(i)].key));
    groups.push_back({{"time", g.time}, {"tee", g.tee}, {"players", keys}});
  }
  json j = {{"date", r.date},
            {"year", r.year},
            {"number", r.number},
            {"course", {{"course", r.course.home ? "home" : "away"}, {"name", Utf8(r.course.name)}, {"tees", tees}}},
            {"start", kStartNames[static_cast<int>(r.start)]},
            {"first_time", r.firstTime},
            {"draw", {{"method", kMethodNames[static_cast<int>(r.method)]}, {"seed", r.seed}}},
            {"state", kStateNames[static_cast<int>(r.state)]},
            {"players", players},
            {"groups", groups}};
  // A round of totals on a course without holes is written as it always was.
  if (r.byHoles || r.course.played != RoundHoles::Eighteen || !r.course.holes.Empty()) j["holes"] = HolesJson(r);
  return j.dump(2) + "\n";
}

Round ParseRound(const std::string& text, const std::string& name) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    // An error at or past the last byte is told as a file cut short, an earlier one as text that
    // is not JSON. Empty text is told apart before either.
    const bool cut = e.byte >= text.size();
    throw FileError(name + ": not a round file: " +
                    (text.empty() ? std::string("it is empty")
                     : cut        ? "it ends part way, at " + PlaceOf(text, e.byte) + " (cut short?)"
                                  : "it is not JSON at " + PlaceOf(text, e.byte)));
  } catch (const json::exception&) {
    // Reached for a number such as 1e999 that no double can hold. The handler for parse_error has
    // to stand first, since that type derives from json::exception.
    throw FileError(name + ": not a round file: it holds a number too large for any of its fields");
  }
  try {
    return RoundOf(j);
  } catch (const std::exception& e) {
    // Gathers what Fields, PlayerPosition and the JSON library throw, so that callers have one
    // kind of error to handle for a bad file.
    throw FileError(name + ": not a round file: " + e.what());
  }
}

Round ReadRound(const std::string& folder, const std::string& name) {
  const std::string path = EntryPath(folder, RoundEntry(name));
  const FileContents contents = ReadEntry(folder, RoundEntry(name));
  // A missing file is not an exception from ReadEntry but found being false; it is turned into an
  // error here so that no empty text goes on to be parsed.
  if (!contents.found) ThrowFileError(path, ENOENT);
  return ParseRound(contents.bytes, path);
}

void WriteRound(const std::string& folder, const Round& round) {
  MakeEntryFolder(folder, kRoundsFolder);
  // The text is built in full before ReplaceEntry is entered, so a failure in RoundJson leaves the
  // old file as it was. The name comes from the round itself: after a change of date, year or
  // number this writes another file and leaves the former one in place.
  ReplaceEntry(folder, RoundEntry(RoundName(round)), RoundJson(round));
}

// Returns the very words the file uses, so rewording one for display would also change the files.
// The text is static and not the caller's to free.
const char* StartKindName(ScheduleKind kind) { return kStartNames[static_cast<int>(kind)]; }
const char* DrawMethodName(DrawMethod method) { return kMethodNames[static_cast<int>(method)]; }

}  // namespace fairlog
