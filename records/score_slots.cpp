/*
 * Copies the scores between a golfer's record and the working arrays, slot k to entry k; loading,
 * storing and clearing all leave differential as it was.
 */
#include "records/score_slots.h"

namespace fairlog {

void ScoreSlots::LoadFrom(const GolferRecord& record) {
  for (int k = 1; k <= kSlots; ++k) {
    const ScoreEntry& e = record.Entry(k);
    date[k] = e.date;
    score[k] = e.score;
    courseRating[k] = e.courseRating;
    slope[k] = e.slope;
  }
}

void ScoreSlots::StoreTo(GolferRecord& record) const {
  for (int k = 1; k <= kSlots; ++k) record.Entry(k) = ScoreEntry{date[k], score[k], courseRating[k], slope[k]};
}

void ScoreSlots::Clear(int slot) {
  date[slot] = 0;
  score[slot] = 0;
  courseRating[slot] = 0.0f;
  slope[slot] = 0.0f;
}

}  // namespace fairlog
