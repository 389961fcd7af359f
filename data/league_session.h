#pragma once
// The steps the three programs that open LeagData.Ran take alike: recovery
// before the file is opened, the hand-over to another program, the end.
#include <string>

namespace fairlog {

class Console;
class GolferFile;
class ProgramStarter;

// Finishes or undoes a stopped purge before the data file is opened and
// says what it did. When the folder cannot be used safely (GolfDele.DAT
// alone) it throws FileError, so that the program ends without opening it.
void RecoverLeague(Console& con, const std::string& folder);
// Closes the data file and starts the program in place of this one; when
// that fails it says why, and the caller opens the league again.
void HandOverTo(Console& con, GolferFile& file, ProgramStarter& starter, const std::string& program);
// Closes the data file and clears the screen.
void EndProgram(Console& con, GolferFile& file);

}  // namespace fairlog
