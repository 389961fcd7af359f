#include "handicap/golfer_values.h"

#include <cmath>

#include "handicap/current_rule.h"
#include "handicap/handicap.h"
#include "handicap/handicap_by_rule.h"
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
  if (v.selected)
    v.par = ToSingle(NumericValue(course.fields[static_cast<std::size_t>(kParField + TeeNumber(teeType))]));
  return v;
}

double CourseHandicapOn(const CourseStats& course, const GolferRecord& golfer) {
  return CourseHandicap(golfer.handicapIndex, ValuesFor(course, golfer.teeType).slope);
}

int ScoresUsed(const GolferRecord& golfer) { return DifferentialsUsed(golfer.ScoreCount()); }

double CourseHandicap(const HandicapRule& rule, float index, const TeeValues& tees) {
  if (!rule.IsCurrent()) return CourseHandicap(index, tees.slope);
  return CurrentCourseHandicap(index, {tees.rating, tees.slope, tees.par});
}

double PlayingHandicap(const HandicapRule& rule, float index, const TeeValues& tees) {
  if (rule.IsCurrent()) return PlayingHandicap(index, {tees.rating, tees.slope, tees.par}, rule.allowance);
  // The league's course handicap is a whole number; the allowance's share of
  // it is whole hundredths, so a half is exact and goes up.
  const double hundredths = CourseHandicap(index, tees.slope) * rule.allowance;
  return std::floor((hundredths + 50.0) / 100.0);
}

namespace {

// The screens and printouts of the league's rule show its course handicap
// whatever the settings say.
double Shown(const HandicapRule& rule, float index, const TeeValues& tees) {
  return rule.IsCurrent() && rule.show == HandicapRule::Shown::Playing ? PlayingHandicap(rule, index, tees)
                                                                       : CourseHandicap(rule, index, tees);
}

}  // namespace

GolferValues ComputeGolferValues(const GolferRecord& golfer, const CourseFiles& courses, const HandicapRule& rule) {
  GolferValues v;
  v.index = golfer.handicapIndex;
  v.hasIndex = HasIndex(rule, golfer);
  v.homeCourseName = courses.home.Name();
  v.awayCourseName = courses.away.Name();
  v.home = ValuesFor(courses.home, golfer.teeType);
  v.away = ValuesFor(courses.away, golfer.teeType);
  v.homeCourse = CourseHandicap(rule, golfer.handicapIndex, v.home);
  v.awayCourse = CourseHandicap(rule, golfer.handicapIndex, v.away);
  v.homePlaying = PlayingHandicap(rule, golfer.handicapIndex, v.home);
  v.awayPlaying = PlayingHandicap(rule, golfer.handicapIndex, v.away);
  v.homeCourseHandicap = Shown(rule, golfer.handicapIndex, v.home);
  v.awayCourseHandicap = Shown(rule, golfer.handicapIndex, v.away);
  v.scoresUsed = ScoresUsed(rule, golfer);
  v.labels = LabelsOf(rule);
  v.indexShown = IndexFigure(rule, v.hasIndex, "##.#", golfer.handicapIndex);
  return v;
}

HandicapLabels LabelsOf(const HandicapRule& rule) {
  HandicapLabels l{"USGA HCAP NDX", "USGA INDEX", "USGA", "HOME CSE HCAP", "AWAY CSE HCAP", "HOME", "HOME HANDICAP"};
  if (!rule.IsCurrent()) return l;
  l.index = "   HCAP INDEX";
  l.shortIndex = "HCAP INDEX";
  l.indexHead = "HCAP";
  if (rule.show == HandicapRule::Shown::Playing) {
    l.home = "HOME PLAY HCP";
    l.away = "AWAY PLAY HCP";
    l.homeHead = "PLAY";
    l.card = "PLAY HANDICAP";
  }
  return l;
}

std::string IndexFigure(const HandicapRule& rule, bool hasIndex, std::string_view form, double index) {
  std::string shown = HandicapText(hasIndex, form, index);
  if (rule.IsCurrent() && hasIndex)
    if (const auto minus = shown.find('-'); minus != std::string::npos) shown[minus] = '+';
  return shown;
}

double ShownCourseHandicap(const HandicapRule& rule, const CourseStats& course, const GolferRecord& golfer) {
  return Shown(rule, golfer.handicapIndex, ValuesFor(course, golfer.teeType));
}

std::string HandicapText(bool hasIndex, std::string_view form, double value) {
  if (form.empty()) return hasIndex ? FreeWhole(value) : " NH";
  if (hasIndex) return Template(form, value);
  return std::string(form.size() > 2 ? form.size() - 2 : 0, ' ') + "NH";
}

std::string IndexText(const HandicapRule& rule, const GolferRecord& golfer, std::string_view form) {
  return IndexFigure(rule, HasIndex(rule, golfer), form, golfer.handicapIndex);
}

}  // namespace fairlog
