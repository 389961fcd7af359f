/*
 * Reads the tees for a new golfer and for added scores. Both prompts test the answer's tee code
 * while asking, then return the upper-cased answer.
 */
#include "main/tee_answer.h"

#include <optional>

#include "records/course_stats.h"
#include "screen/entry.h"
#include "terminal/console.h"
#include "text/text.h"

namespace fairlog {
namespace {

constexpr const char* kTeeRule = "Tees are B for Blue, W for White or R for Red";

std::optional<std::string> CommaRefusal(const std::string& answer) {
  // An empty text is still a refusal, one without words; only nullopt accepts the answer.
  if (answer.find(',') != std::string::npos) return "";
  return std::nullopt;
}

}  // namespace

std::string AskNewGolferTees(Console& con, int row, int col, std::string_view prompt) {
  return UpperCase(ReadChecked(con, row, col, prompt, [](const std::string& answer) {
    if (auto comma = CommaRefusal(answer)) return comma;
    return IsTees(TeeCode(answer)) ? std::nullopt : std::optional<std::string>(kTeeRule);
  }));
}

std::string AskScoreTees(Console& con, int row, int col, std::string_view prompt, char stored) {
  // Decides whether Enter alone will do: with W stored it returns "W", with no valid tees stored
  // it is refused.
  const bool keeps = IsTees(stored);
  const std::string answer = UpperCase(ReadChecked(con, row, col, prompt, [keeps](const std::string& typed) {
    if (auto comma = CommaRefusal(typed)) return comma;
    const char tee = TeeCode(typed);
    if (tee == kDeletionMark)
      return std::optional<std::string>("\"*\" marks a golfer for deletion; " + std::string(kTeeRule));
    if (tee == kNoTees && !keeps) return std::optional<std::string>(std::string(kTeeRule) + "; he has none yet");
    return std::optional<std::string>();
  }));
  // The check has let an empty code through only when stored is B, W or R, so the code returned
  // here is valid.
  return TeeCode(answer) == kNoTees ? std::string(1, stored) : answer;
}

}  // namespace fairlog
