// Typed access to the handle database. A protocol is a struct with a `static constexpr Guid kGuid`.
#pragma once

#include <vector>

#include "platform/uefi/result.h"
#include "platform/uefi/services.h"

namespace foyer {

// The first instance, or null.
void* LocateProtocol(const Guid& guid);
template <typename Protocol>
Protocol* LocateProtocol() {
  return static_cast<Protocol*>(LocateProtocol(Protocol::kGuid));
}

// The instance on a handle, or null.
void* HandleProtocol(efi::Handle handle, const Guid& guid);
template <typename Protocol>
Protocol* HandleProtocol(efi::Handle handle) {
  return static_cast<Protocol*>(HandleProtocol(handle, Protocol::kGuid));
}

// Unlike `HandleProtocol`, this also sees a protocol whose interface is null.
bool HasProtocol(efi::Handle handle, const Guid& guid);

// The handles that carry a protocol, in the firmware's order.
std::vector<efi::Handle> LocateHandles(const Guid& guid);
template <typename Protocol>
std::vector<efi::Handle> LocateHandles() {
  return LocateHandles(Protocol::kGuid);
}
std::vector<efi::Handle> AllHandles();

// The protocols on a handle, and who has one of them open.
std::vector<Guid> ListProtocols(efi::Handle handle);
std::vector<efi::OpenProtocolInformationEntry> ListProtocolUsers(efi::Handle handle, const Guid& guid);

// A null `handle` becomes a new one.
Status InstallProtocol(efi::Handle& handle, const Guid& guid, void* interface);
template <typename Protocol>
Status InstallProtocol(efi::Handle& handle, Protocol& interface) {
  return InstallProtocol(handle, Protocol::kGuid, &interface);
}

// Installs on a new handle that nobody needs to know.
template <typename Protocol>
Status InstallProtocol(Protocol& interface) {
  efi::Handle handle = nullptr;
  return InstallProtocol(handle, interface);
}

template <typename Protocol>
Status UninstallProtocol(efi::Handle handle, Protocol& interface) {
  return gBS->UninstallProtocolInterface(handle, &Protocol::kGuid, &interface);
}

// Announces a step: installs a null interface on a new handle and removes it again, which runs every
// notification registered for the GUID.
void SignalProtocolNotify(const Guid& guid);

}  // namespace foyer
