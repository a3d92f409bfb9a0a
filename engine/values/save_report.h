#pragma once

#include <string>

#include "engine/model/variable_index.h"
#include "platform/uefi/status.h"

namespace foyer {

// Collects what goes wrong in a save, so that the save can go on and the user is told once.
class SaveReport {
 public:
  void Add(VariableIndex index, Status status);

  // Shows the failures, if there were any, and gives the first.
  Status Finish() const;

 private:
  Status first_error_ = Status::Success;
  std::u16string first_name_;
};

}  // namespace foyer
