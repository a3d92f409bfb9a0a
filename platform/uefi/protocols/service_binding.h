#pragma once

#include "platform/uefi/types.h"

namespace efi {

// Every network service makes its instances this way; each service has a GUID of its own for it.
struct ServiceBindingProtocol {
  // A null `child` gets a new handle.
  Status (*CreateChild)(ServiceBindingProtocol*, Handle* child);
  Status (*DestroyChild)(ServiceBindingProtocol*, Handle child);
};
static_assert(sizeof(ServiceBindingProtocol) == 16);

}  // namespace efi
