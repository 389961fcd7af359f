#include "main/main_program.h"
#include "main/screens.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {

void ShowPersonnelRecord(MainProgram& p) {
  Console& con = p.con;
  const GolferRecord& r = p.state.record;
  ClearWorkArea(con);
  con.Write(4, 3, "Last Name: " + UpperCaseName(r.lastName));
  con.Write(4, 35, "First Name: " + UpperCaseName(r.firstName));
  // From 10 golfers on, the count reaches column 80, where the frame's side
  // stands: it moves left into the blanks after the first name.
  WriteFreeUpTo(con, 4, 61, 79,
                "Record #:" + FreeInt(p.state.browsePosition) + "of" + FreeInt(p.state.file.RecordCount()));
  con.Write(5, 3, "Street Address: " + r.street);
  con.Write(5, 60, "Phone: " + r.phone);
  con.Write(6, 3, "City, State, Zip: " + r.cityStateZip);
  con.Write(8, 2, std::string(78, '='));
}

}  // namespace fairlog
