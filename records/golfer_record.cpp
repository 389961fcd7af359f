/*
 * Turns a golfer into the fixed 369-byte record and back. Encode and Decode use the same field
 * offsets in the same order, so a change to the layout has to be made in both. The Put and Get
 * helpers handle text, 16-bit integers and 4-byte floats one byte at a time, low byte first,
 * whatever the byte order of the machine. The score count stays text in the record and is turned
 * into a number on request.
 */
#include "records/golfer_record.h"

#include <cstring>

#include "text/numform.h"
#include "text/numtext.h"
#include "text/text.h"

namespace fairlog {
namespace {

// Field offsets in the stored record.
constexpr std::size_t kKeyName = 0, kEntryDate = 15, kLastName = 23, kFirstName = 38, kStreet = 48, kCityStateZip = 78,
                      kPhone = 108, kTotalScores = 121, kHandicapIndex = 124, kTeeType = 128, kScores = 129,
                      kEntrySize = 12;

// The copy takes exactly width bytes, so it relies on FitField to cut or pad first; a long name
// cannot run into the next field.
void PutText(std::uint8_t* out, std::size_t offset, const std::string& text, std::size_t width) {
  std::string fitted = FitField(text, width);
  std::memcpy(out + offset, fitted.data(), width);
}

// The length is given, so trailing blanks and even zero bytes are kept and the field encodes back
// to the same bytes.
std::string GetText(const std::uint8_t* in, std::size_t offset, std::size_t width) {
  return std::string(reinterpret_cast<const char*>(in + offset), width);
}

// Going through unsigned keeps the sign out of the shift: -2 becomes 0xFFFE, stored as FE FF, and
// GetInt16 casts it back to -2.
void PutInt16(std::uint8_t* out, std::size_t offset, std::int16_t v) {
  auto u = static_cast<std::uint16_t>(v);
  out[offset] = static_cast<std::uint8_t>(u & 0xFF);
  out[offset + 1] = static_cast<std::uint8_t>(u >> 8);
}

std::int16_t GetInt16(const std::uint8_t* in, std::size_t offset) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(in[offset] | (in[offset + 1] << 8)));
}

void PutSingle(std::uint8_t* out, std::size_t offset, float v) {
  std::uint32_t u;
  // The bits are copied, not the value converted; 1.0 is 0x3F800000 and is stored as 00 00 80 3F.
  std::memcpy(&u, &v, 4);
  for (int i = 0; i < 4; ++i) out[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(u >> (8 * i));
}

float GetSingle(const std::uint8_t* in, std::size_t offset) {
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(in[offset + static_cast<std::size_t>(i)]) << (8 * i);
  float v;
  std::memcpy(&v, &u, 4);
  return v;
}

}  // namespace

std::string FitField(std::string_view text, std::size_t width) { return PadTo(text, width); }

// Blanks are dropped before parsing, so " 5 " gives 5, and a fraction of one half goes to the even
// neighbour, 2.5 to 2. The range is not checked here; CountOf does that.
int GolferRecord::ScoreCount() const {
  return static_cast<int>(RoundHalfEven(NumericValue(WithoutBlanks(totalScores))));
}

void GolferRecord::SetScoreCount(int count) { totalScores = FitField(FreeInt(count), kTotalScoresWidth); }

GolferRecord::Bytes GolferRecord::Encode() const {
  Bytes b{};
  std::uint8_t* out = b.data();
  PutText(out, kKeyName, keyName, kKeyNameWidth);
  PutText(out, kEntryDate, entryDate, kEntryDateWidth);
  PutText(out, kLastName, lastName, kLastNameWidth);
  PutText(out, kFirstName, firstName, kFirstNameWidth);
  PutText(out, kStreet, street, kStreetWidth);
  PutText(out, kCityStateZip, cityStateZip, kCityStateZipWidth);
  PutText(out, kPhone, phone, kPhoneWidth);
  PutText(out, kTotalScores, totalScores, kTotalScoresWidth);
  PutSingle(out, kHandicapIndex, handicapIndex);
  out[kTeeType] = static_cast<std::uint8_t>(teeType);
  for (std::size_t k = 0; k < scores.size(); ++k) {
    // Entry 1 (k = 0) starts at byte 129 and entry 20 (k = 19) at 357; its 12 bytes end at 369,
    // exactly the record size.
    const std::size_t at = kScores + kEntrySize * k;
    PutInt16(out, at, scores[k].date);
    PutInt16(out, at + 2, scores[k].score);
    PutSingle(out, at + 4, scores[k].courseRating);
    PutSingle(out, at + 8, scores[k].slope);
  }
  return b;
}

// The caller must supply at least kSize readable bytes; no length is passed and nothing is
// validated.
GolferRecord GolferRecord::Decode(const std::uint8_t* in) {
  GolferRecord r;
  r.keyName = GetText(in, kKeyName, kKeyNameWidth);
  r.entryDate = GetText(in, kEntryDate, kEntryDateWidth);
  r.lastName = GetText(in, kLastName, kLastNameWidth);
  r.firstName = GetText(in, kFirstName, kFirstNameWidth);
  r.street = GetText(in, kStreet, kStreetWidth);
  r.cityStateZip = GetText(in, kCityStateZip, kCityStateZipWidth);
  r.phone = GetText(in, kPhone, kPhoneWidth);
  r.totalScores = GetText(in, kTotalScores, kTotalScoresWidth);
  r.handicapIndex = GetSingle(in, kHandicapIndex);
  r.teeType = static_cast<char>(in[kTeeType]);
  for (std::size_t k = 0; k < r.scores.size(); ++k) {
    const std::size_t at = kScores + kEntrySize * k;
    r.scores[k] = ScoreEntry{GetInt16(in, at), GetInt16(in, at + 2), GetSingle(in, at + 4), GetSingle(in, at + 8)};
  }
  return r;
}

}  // namespace fairlog
