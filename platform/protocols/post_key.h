#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// Small services that Foyer offers other drivers during POST.
struct PostKeyProtocol {
  static constexpr Guid kGuid = "42544F90-B0C2-42F2-884D-2769AE6599C5"_guid;

  // Polls the hot keys; NotReady while they have asked for neither setup nor a boot-flow condition.
  Status (*GetPostKeyState)(bool* enter_setup, uint32_t* boot_flow);
  void (*ClosePostKeyTimer)();
  // Has every drive prepare for the boot.
  void (*PrecheckHddSecurity)();
};

}  // namespace foyer
