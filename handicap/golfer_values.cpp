/*
 * Gathers the figures that displays and reports show of a golfer beyond his record.
 * ComputeGolferValues takes the tee values of each course from ValuesFor and hands them with the
 * stored index to the rule, which decides the course, playing and shown handicaps. HandicapText
 * turns an index into text, with NH for none, and IndexFigure puts the rule's plus sign on top.
 * Only ReadCourseFiles reads the course files; the rest works from its arguments.
 */
#include "handicap/golfer_values.h"

#include "text/numform.h"
#include "text/numtext.h"

namespace fairlog {
namespace {

constexpr int kParField = 7;  // fields 7, 8, 9: par for the blue, white and red tees

}  // namespace

CourseFiles ReadCourseFiles(const std::string& folder, CourseGroup homeGroup) {
  return {ReadCourseFile(folder + "/" + kHomeCourseFile, homeGroup), ReadCourseFile(folder + "/" + kAwayCourseFile)};
}

TeeValues ValuesFor(const CourseStats& course, char teeType) {
  TeeValues v;
  v.selected = SelectTeeValues(course, teeType, v.rating, v.slope);
  // Par is looked up only once the tee type has selected a tee; otherwise it stays 0.
  if (v.selected)
    v.par = ToSingle(NumericValue(course.fields[static_cast<std::size_t>(kParField + TeeNumber(teeType))]));
  return v;
}

GolferValues ComputeGolferValues(const GolferRecord& golfer, const CourseFiles& courses, const HandicapRule& rule) {
  GolferValues v;
  v.index = golfer.handicapIndex;
  v.hasIndex = rule.HasIndex(golfer);
  v.homeCourseName = courses.home.Name();
  v.awayCourseName = courses.away.Name();
  v.home = ValuesFor(courses.home, golfer.teeType);
  v.away = ValuesFor(courses.away, golfer.teeType);
  v.homeCourse = rule.CourseHandicap(golfer.handicapIndex, v.home);
  v.awayCourse = rule.CourseHandicap(golfer.handicapIndex, v.away);
  v.homePlaying = rule.PlayingHandicap(golfer.handicapIndex, v.home);
  v.awayPlaying = rule.PlayingHandicap(golfer.handicapIndex, v.away);
  v.homeCourseHandicap = rule.ShownHandicap(golfer.handicapIndex, v.home);
  v.awayCourseHandicap = rule.ShownHandicap(golfer.handicapIndex, v.away);
  v.scoresUsed = rule.ScoresUsed(golfer);
  v.labels = LabelsOf(rule);
  v.indexShown = IndexFigure(rule, v.hasIndex, "##.#", golfer.handicapIndex);
  return v;
}

HandicapLabels LabelsOf(const HandicapRule& rule) {
  HandicapLabels l{"USGA HCAP NDX", "USGA INDEX", "USGA", "HOME CSE HCAP", "AWAY CSE HCAP", "HOME", "HOME HANDICAP"};
  // Without the rules' texts the old labels stand, even if the settings ask for playing handicaps;
  // showPlaying counts only past this line.
  if (!rule.UsesTheRulesTexts()) return l;
  l.index = "   HCAP INDEX";
  l.shortIndex = "HCAP INDEX";
  l.indexHead = "HCAP";
  if (rule.Settings().showPlaying) {
    l.home = "HOME PLAY HCP";
    l.away = "AWAY PLAY HCP";
    l.homeHead = "PLAY";
    l.card = "PLAY HANDICAP";
  }
  return l;
}

std::string IndexFigure(const HandicapRule& rule, bool hasIndex, std::string_view form, double index) {
  std::string shown = HandicapText(hasIndex, form, index);
  // The sign is exchanged in place, so the width does not change: "-6.6" becomes "+6.6" in the
  // same columns.
  if (rule.UsesTheRulesTexts() && hasIndex)
    if (const auto minus = shown.find('-'); minus != std::string::npos) shown[minus] = '+';
  return shown;
}

double ShownCourseHandicap(const HandicapRule& rule, const CourseStats& course, const GolferRecord& golfer) {
  return rule.ShownHandicap(golfer.handicapIndex, ValuesFor(course, golfer.teeType));
}

std::string HandicapText(bool hasIndex, std::string_view form, double value) {
  if (form.empty()) return hasIndex ? FreeWhole(value) : " NH";
  if (hasIndex) return Template(form, value);
  // "##.#" gives two blanks and NH. The size test keeps the unsigned subtraction from wrapping for
  // a one-character form.
  return std::string(form.size() > 2 ? form.size() - 2 : 0, ' ') + "NH";
}

std::string IndexText(const HandicapRule& rule, const GolferRecord& golfer, std::string_view form) {
  return IndexFigure(rule, rule.HasIndex(golfer), form, golfer.handicapIndex);
}

}  // namespace fairlog
