// One golfer's handicap data and twenty score slots, with his course
// handicaps on the home and the away course: both course files are read
// afresh for each display, so a file edited meanwhile shows at once.
#include "handicap/golfer_values.h"
#include "league_screens/golfer_display.h"
#include "main/main_program.h"
#include "main/screens.h"

namespace fairlog {

void ShowScoreRecord(MainProgram& p) {
  MainState& st = p.state;
  const GolferValues values = ComputeGolferValues(st.record, ReadCourseFiles(p.folder), st.rule);
  // The home values of the tees shown stay the defaults of the score entries;
  // a golfer without B, W or R tees leaves those of the last selection.
  st.homeCourseName = values.homeCourseName;
  if (values.home.selected) {
    st.homeRating = values.home.rating;
    st.homeSlope = values.home.slope;
  }
  st.homeCourseHandicap = values.homeCourseHandicap;
  st.awayCourseHandicap = values.awayCourseHandicap;
  DrawGolferRecord(p.con, st.record, values, st.browsePosition, st.file.RecordCount());
}

}  // namespace fairlog
