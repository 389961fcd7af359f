#include "main/tee_answer.h"

#include "terminal/console.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "text/text.h"

namespace fairlog {

char TeeCode(std::string_view answer) {
  const std::string t = Trim(UpperCase(answer));
  return t.empty() ? ' ' : t[0];
}

std::string AskTees(Console& con, int row, int col, std::string_view prompt) {
  for (;;) {
    const std::string answer = UpperCase(ReadText(con, row, col, prompt));
    if (TeeCode(answer) != '*') return answer;
    con.Bell();
    con.Write(row, col + static_cast<int>(prompt.size()), std::string(answer.size(), ' '));
  }
}

}  // namespace fairlog
