#pragma once
// The forms of FAIRLOG_PRINTER that name no file, for the command line,
// which makes a printer file's name absolute before the program moves into
// the league folder, and for the printer, which reads them.
#include <string_view>

namespace fairlog {

// "|command args": each report piped into the command.
inline constexpr std::string_view kPrinterCommandPrefix = "|";
// "lp:QUEUE": each report a job of the print queue, by lp, with its title.
inline constexpr std::string_view kPrinterQueuePrefix = "lp:";

// Whether the destination is a file or device (not a command or a queue).
inline bool NamesPrinterFile(std::string_view destination) {
  return !destination.empty() && !destination.starts_with(kPrinterCommandPrefix) &&
         !destination.starts_with(kPrinterQueuePrefix);
}

}  // namespace fairlog
