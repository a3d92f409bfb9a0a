// Questions that are read again when a driver signals their event group.
#pragma once

#include "engine/model/records.h"
#include "platform/uefi/status.h"

namespace foyer {

// Listens, on behalf of a copy of the control, to the group that its REFRESH_ID opcode names.
Status CreateRefreshEvent(const ControlRecord& control);

// Those of one package list, or all.
void CloseRefreshEvents(HiiHandle handle);
void CloseRefreshEvents();

// A group may be signalled from a timer, in the middle of anything. While one of these lives, the refreshes
// only queue up; they run when the last one goes. Hold one while the lists or the value caches are not fit to
// be used.
class RefreshHold {
 public:
  RefreshHold();
  ~RefreshHold();
  RefreshHold(const RefreshHold&) = delete;
  RefreshHold& operator=(const RefreshHold&) = delete;
};

}  // namespace foyer
