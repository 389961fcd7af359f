#pragma once
// The browse's record screen and the record print of the golfer it shows.
namespace fairlog {

class PrintProgram;

// Draws the golfer in the record buffer, at the browse position.
void ShowRecordScreen(PrintProgram& p);
// Asks All or Partial and prints the golfer in the record buffer.
void PrintRecord(PrintProgram& p);

}  // namespace fairlog
