#include "round_data/round.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sys/stat.h>

#include "records/score_date.h"
#include "system/files.h"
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
  if (!std::isfinite(value)) return 0.0;
  const std::string text = ShortestSingle(value);
  double shortest = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), shortest);  // never the locale's decimal mark
  return shortest;
}

const char* const kStartNames[] = {"first tee", "first and tenth tee", "shotgun"};
const char* const kMethodNames[] = {"ABCD", "random", "balanced", "by index"};
const char* const kStateNames[] = {"open", "posting", "posted"};

template <typename Enum, std::size_t N>
Enum EnumOf(const std::string& text, const char* const (&names)[N], const std::string& what) {
  for (std::size_t i = 0; i < N; ++i)
    if (text == names[i]) return static_cast<Enum>(i);
  throw std::runtime_error(what + " \"" + text + "\" is none of the known ones");
}

std::string Utf8(const std::string& cp437) { return Cp437ToUtf8(cp437); }
std::string Cp437(const std::string& utf8) { return Utf8ToCp437(utf8); }

json TeeJson(const RoundTee& t) {
  return {{"rating", Shortest(t.rating)}, {"slope", Shortest(t.slope)}, {"par", Shortest(t.par)}};
}

RoundTee TeeOf(const json& j) {
  return {j.at("rating").get<float>(), j.at("slope").get<float>(), j.at("par").get<float>()};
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
  if (p.gross) j["gross"] = *p.gross;
  return j;
}

char OneChar(const json& j, const char* field) {
  const std::string text = j.at(field).get<std::string>();
  if (text.size() != 1) throw std::runtime_error(std::string(field) + " must be one letter");
  return text[0];
}

RoundPlayer PlayerOf(const json& j) {
  RoundPlayer p;
  p.key = Cp437(j.at("key").get<std::string>());
  p.lastName = Cp437(j.at("last_name").get<std::string>());
  p.firstName = Cp437(j.at("first_name").get<std::string>());
  p.tee = OneChar(j, "tee");
  p.index = j.at("index").get<float>();
  p.hasIndex = j.at("has_index").get<bool>();
  p.courseHandicap = j.at("course_handicap").get<double>();
  p.playingHandicap = j.at("playing_handicap").get<int>();
  p.flight = OneChar(j, "flight");
  if (!j.at("gross").is_null()) p.gross = j.at("gross").get<int>();
  p.posted = j.at("posted").get<bool>();
  p.left = j.value("left", false);  // not in the files of earlier versions
  return p;
}

int PlayerPosition(const std::vector<RoundPlayer>& players, const std::string& key) {
  for (std::size_t i = 0; i < players.size(); ++i)
    if (players[i].key == key) return static_cast<int>(i);
  throw std::runtime_error("the group's player " + Utf8(key) + " is not among the players");
}

Round RoundOf(const json& j) {
  Round r;
  r.date = j.at("date").get<std::int16_t>();
  r.year = j.at("year").get<int>();
  r.number = j.at("number").get<int>();
  const json& c = j.at("course");
  r.course.home = c.at("course").get<std::string>() == "home";
  r.course.name = Cp437(c.at("name").get<std::string>());
  for (int t = 0; t < 3; ++t)
    r.course.tees[static_cast<std::size_t>(t)] = TeeOf(c.at("tees").at(std::string(1, "BWR"[t])));
  r.start = EnumOf<ScheduleKind>(j.at("start").get<std::string>(), kStartNames, "start");
  r.firstTime = j.at("first_time").get<std::string>();
  r.method = EnumOf<DrawMethod>(j.at("draw").at("method").get<std::string>(), kMethodNames, "draw method");
  r.seed = j.at("draw").at("seed").get<std::uint64_t>();
  r.state = EnumOf<RoundState>(j.at("state").get<std::string>(), kStateNames, "state");
  for (const json& p : j.at("players")) r.players.push_back(PlayerOf(p));
  for (const json& g : j.at("groups")) {
    RoundGroup group{g.at("time").get<std::string>(), g.at("tee").get<std::string>(), {}};
    for (const json& key : g.at("players")) group.players.push_back(PlayerPosition(r.players, Cp437(key)));
    r.groups.push_back(std::move(group));
  }
  return r;
}

std::string RoundFile(const std::string& folder, const std::string& name) {
  return folder + "/" + kRoundsFolder + "/" + name + ".json";
}

// YYYY-MM-DD or YYYY-MM-DD-N.
const std::regex& RoundNamePattern() {
  static const std::regex pattern(R"(^(\d{4}-\d{2}-\d{2})(-([1-9]\d{0,3}))?$)");
  return pattern;
}

}  // namespace

const RoundTee* RoundCourse::Tee(char code) const {
  switch (code == 'b' || code == 'w' || code == 'r' ? static_cast<char>(code - 'a' + 'A') : code) {
    case 'B': return &tees[0];
    case 'W': return &tees[1];
    case 'R': return &tees[2];
    default: return nullptr;
  }
}

bool Round::WhollyPosted() const {
  return std::all_of(players.begin(), players.end(), [](const RoundPlayer& p) { return p.posted; });
}

std::vector<int> Round::InGroupOrder() const {
  std::vector<int> order;
  std::vector<bool> placed(players.size(), false);
  for (const RoundGroup& g : groups)
    for (int i : g.players) {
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
  const std::string wanted = TrimRight(key);
  for (const RoundPlayer& p : players)
    if (p.key == wanted) return &p;
  return nullptr;
}

std::optional<std::int16_t> CheckRoundDate(double typed, const DateTime& today) {
  if (!(typed >= 1010 && typed <= 12319) || typed != std::floor(typed)) return std::nullopt;
  const int mmddy = static_cast<int>(typed);
  if (!StoredDateDay(mmddy, today).Known()) return std::nullopt;
  return static_cast<std::int16_t>(mmddy);
}

bool IsClockTime(const std::string& typed) {
  const std::string t = Trim(typed);
  if (t.empty() || t.size() > 4 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int hhmm = std::atoi(t.c_str());
  return hhmm / 100 <= 23 && hhmm % 100 <= 59;
}

std::string RoundDateText(const Round& round) {
  return TwoDigits(round.Month()) + "-" + TwoDigits(round.Day()) + "-" + std::to_string(round.year);
}

std::string RoundName(const Round& round) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", round.year % 10000, round.Month() % 100, round.Day() % 100);
  std::string name = text;
  if (round.number > 1) name += "-" + std::to_string(round.number);
  return name;
}

std::string RoundPath(const std::string& folder, const Round& round) { return RoundFile(folder, RoundName(round)); }

std::vector<std::string> ListRounds(const std::string& folder) {
  struct Found {
    std::string day;
    int number;
    std::string name;
  };
  std::vector<Found> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder + "/" + kRoundsFolder, ec)) {
    const std::string file = entry.path().filename().string();
    if (!file.ends_with(".json")) continue;
    const std::string name = file.substr(0, file.size() - 5);
    std::smatch m;
    if (!std::regex_match(name, m, RoundNamePattern())) continue;
    found.push_back({m[1].str(), m[3].matched ? std::atoi(m[3].str().c_str()) : 1, name});
  }
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.day != b.day ? a.day < b.day : a.number < b.number; });
  std::vector<std::string> names;
  for (const Found& f : found) names.push_back(f.name);
  return names;
}

int FreeRoundNumber(const std::string& folder, const Round& round) {
  Round probe = round;
  for (probe.number = 1;; ++probe.number)
    if (!FileExists(RoundPath(folder, probe))) return probe.number;
}

std::string RoundJson(const Round& r) {
  json tees = json::object();
  for (int t = 0; t < 3; ++t) tees[std::string(1, "BWR"[t])] = TeeJson(r.course.tees[static_cast<std::size_t>(t)]);
  json players = json::array();
  for (const RoundPlayer& p : r.players) players.push_back(PlayerJson(p));
  json groups = json::array();
  for (const RoundGroup& g : r.groups) {
    json keys = json::array();
    for (int i : g.players) keys.push_back(Utf8(r.players[static_cast<std::size_t>(i)].key));
    groups.push_back({{"time", g.time}, {"tee", g.tee}, {"players", keys}});
  }
  const json j = {
      {"date", r.date},
      {"year", r.year},
      {"number", r.number},
      {"course", {{"course", r.course.home ? "home" : "away"}, {"name", Utf8(r.course.name)}, {"tees", tees}}},
      {"start", kStartNames[static_cast<int>(r.start)]},
      {"first_time", r.firstTime},
      {"draw", {{"method", kMethodNames[static_cast<int>(r.method)]}, {"seed", r.seed}}},
      {"state", kStateNames[static_cast<int>(r.state)]},
      {"players", players},
      {"groups", groups}};
  return j.dump(2) + "\n";
}

Round ParseRound(const std::string& text, const std::string& name) {
  try {
    return RoundOf(json::parse(text));
  } catch (const std::exception& e) {
    throw FileError(name + ": not a round file: " + e.what());
  }
}

Round ReadRound(const std::string& folder, const std::string& name) {
  const std::string path = RoundFile(folder, name);
  const FileContents contents = ReadWholeFile(path);
  if (!contents.found) ThrowFileError(path, ENOENT);
  return ParseRound(contents.bytes, path);
}

void WriteRound(const std::string& folder, const Round& round) {
  MakeFolderSynced(folder + "/" + kRoundsFolder);
  ReplaceFileAtomically(RoundPath(folder, round), RoundJson(round));
}

const char* StartKindName(ScheduleKind kind) { return kStartNames[static_cast<int>(kind)]; }
const char* DrawMethodName(DrawMethod method) { return kMethodNames[static_cast<int>(method)]; }

}  // namespace fairlog
