#pragma once
// One golfer as stored in LeagData.Ran: 369 bytes, little-endian.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fairlog {

struct ScoreEntry {
  std::int16_t date = 0;  // MMDDY
  std::int16_t score = 0;
  float courseRating = 0.0f;
  float slope = 0.0f;
  bool operator==(const ScoreEntry&) const = default;
};

struct GolferRecord {
  static constexpr std::size_t kSize = 369;
  static constexpr int kScoreEntries = 20;
  static constexpr std::size_t kKeyNameWidth = 15, kEntryDateWidth = 8, kLastNameWidth = 15, kFirstNameWidth = 10,
                               kStreetWidth = 30, kCityStateZipWidth = 30, kPhoneWidth = 13, kTotalScoresWidth = 3;

  // Text fields are always held at their full stored width, blank-padded.
  std::string keyName = std::string(kKeyNameWidth, ' ');
  std::string entryDate = std::string(kEntryDateWidth, ' ');
  std::string lastName = std::string(kLastNameWidth, ' ');
  std::string firstName = std::string(kFirstNameWidth, ' ');
  std::string street = std::string(kStreetWidth, ' ');
  std::string cityStateZip = std::string(kCityStateZipWidth, ' ');
  std::string phone = std::string(kPhoneWidth, ' ');
  std::string totalScores = std::string(kTotalScoresWidth, ' ');
  float handicapIndex = 0.0f;
  char teeType = ' ';
  std::array<ScoreEntry, kScoreEntries> scores{};  // scores[0] is entry 1, the newest

  bool operator==(const GolferRecord&) const = default;

  // The cleared state of a new golfer.
  void Clear() { *this = GolferRecord{}; }
  void ClearScores() { scores.fill(ScoreEntry{}); }

  // TotalScores read as a number (blanks read as 0), and written back in the
  // free form, left-justified in its three characters (" 5 ", " 15").
  int ScoreCount() const;
  void SetScoreCount(int count);

  ScoreEntry& Entry(int k) { return scores[static_cast<std::size_t>(k - 1)]; }
  const ScoreEntry& Entry(int k) const { return scores[static_cast<std::size_t>(k - 1)]; }

  using Bytes = std::array<std::uint8_t, kSize>;
  Bytes Encode() const;
  static GolferRecord Decode(const std::uint8_t* bytes);
};

// text cut or blank-padded to a field's width
std::string FitField(std::string_view text, std::size_t width);

}  // namespace fairlog
