#include "engine/values/save_report.h"

#include "engine/message_box.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "platform/uefi/log.h"
#include "strings/saving.h"

namespace foyer {

void SaveReport::Add(VariableIndex index, Status status) {
  if (!IsError(status)) return;
  Log("Foyer: cannot save %s: %r", gVariableList[index].name, status);
  if (IsError(first_error_)) return;
  first_error_ = status;
  first_name_ = gVariableList[index].name;
}

Status SaveReport::Finish() const {
  if (IsError(first_error_))
    ShowNotice(OwnText(str::kSaveFailedTitle),
               Format(OwnText(str::kSaveFailedText), first_name_, first_error_));
  return first_error_;
}

}  // namespace foyer
