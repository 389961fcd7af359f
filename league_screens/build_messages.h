#pragma once
// The row-18 messages of every build of a golfer order: the no-records line,
// or the working line with the block cursor after it while the golfers are
// read and sorted, then the count of records built.
#include <string>

#include "records/key_index.h"

namespace fairlog {

class Console;

class BuildMessages : public BuildObserver {
 public:
  explicit BuildMessages(Console& con, std::string noRecords = "There are no records in the data file")
      : con_(con), noRecords_(std::move(noRecords)) {}
  void Started(int recordCount) override;
  void Finished(int recordCount) override;

 protected:
  Console& con_;
  int recordCount_ = 0;

 private:
  std::string noRecords_;
};

// The block cursor on row 23 while the index is sorted again for a golfer
// just added.
class IndexSortCursor : public BuildObserver {
 public:
  explicit IndexSortCursor(Console& con) : con_(con) {}
  void Sorting() override;
  void Finished(int recordCount) override;

 private:
  Console& con_;
};

}  // namespace fairlog
