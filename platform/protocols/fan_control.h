// The controller that runs the fans and knows the platform.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

struct FanControlProtocol {
  static constexpr Guid kGuid = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;
  using Self = FanControlProtocol;

  void* reserved1;
  Status (*ReadRegister)(Self*, uint16_t address, uint8_t* value);
  void* reserved2[2];
  // Fails when the controller does not answer.
  Status (*Identify)(Self*, uint64_t* identity);
};

}  // namespace foyer
