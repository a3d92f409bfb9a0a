#pragma once

#include "platform/uefi/protocols/status_code.h"
#include "platform/uefi/types.h"

namespace efi {

struct StatusCodeRouterProtocol {
  static constexpr Guid kGuid = "86212936-0E76-41C8-A03A-2AF2FC1C39E2"_guid;
  using Listener = Status (*)(StatusCodeType, uint32_t value, uint32_t instance, const Guid* caller,
                              const StatusCodeData*);

  // A listener at the highest level is called at once, any other from an event.
  Status (*Register)(Listener, Tpl);
  Status (*Unregister)(Listener);
};

}  // namespace efi
