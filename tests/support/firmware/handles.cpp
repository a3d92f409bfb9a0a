/*
 * Keeps a handle database in a map from handle to protocols and serves the handle members of gBS
 * from it. Installing a protocol also queues the handle with the registrations for that GUID and
 * signals their events. Search then reads either the map or one such queue, and the locate
 * services for handles and protocols are built on it. The state is shared by the whole file, and
 * StartHandleServices sets the members without clearing it.
 */
#include "tests/support/firmware/handles.h"

#include <cstdarg>
#include <deque>
#include <list>
#include <map>

#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "tests/support/firmware/memory.h"

namespace fake {
namespace {

using efi::Handle;
using efi::LocateSearchType;

// One notify request. Its address is the key given to the caller, which Search casts back.
struct Registration {
  Guid protocol;
  efi::Event event;
  std::deque<Handle> arrivals;
};

// Handles count up, so the map holds them in the order of their making.
std::map<Handle, std::map<Guid, void*>> handles;
// A list, because the keys are addresses of its elements and must stay valid as more are added.
std::list<Registration> registrations;
std::vector<efi::ConfigurationTable> configuration_tables;
// Raised before use, so the first handle is 0x1001 and none is null. Handles are plain numbers and
// must not be dereferenced.
uintptr_t last_handle = 0x1000;

// Asks contains() first, since operator[] would create an empty handle just by looking.
bool Carries(Handle handle, const Guid& guid) {
  return handles.contains(handle) && handles[handle].contains(guid);
}

Status Install(Handle* handle, const Guid* guid, efi::InterfaceType, void* interface) {
  // A null handle asks for a new one. The bare operator[] creates its empty entry, without which
  // the next check would refuse it.
  if (!*handle) handles[*handle = reinterpret_cast<Handle>(++last_handle)];
  if (!handles.contains(*handle) || Carries(*handle, *guid)) return Status::InvalidParameter;
  handles[*handle][*guid] = interface;
  for (Registration& registration : registrations) {
    if (registration.protocol != *guid) continue;
    // Queued before the signal, so that a notify function run by it can already locate the handle.
    registration.arrivals.push_back(*handle);
    gBS->SignalEvent(registration.event);
  }
  return Status::Success;
}

// The interface must be the very pointer that was installed. A handle disappears with its last
// protocol.
Status Uninstall(Handle handle, const Guid* guid, void* interface) {
  if (!Carries(handle, *guid) || handles[handle][*guid] != interface) return Status::NotFound;
  handles[handle].erase(*guid);
  if (handles[handle].empty()) handles.erase(handle);
  return Status::Success;
}

// An unknown handle and a missing protocol get different errors. A null `interface` makes this a
// mere test for presence.
Status Lookup(Handle handle, const Guid* guid, void** interface) {
  if (!handles.contains(handle)) return Status::InvalidParameter;
  if (!Carries(handle, *guid)) return Status::Unsupported;
  if (interface) *interface = handles[handle][*guid];
  return Status::Success;
}

std::vector<Handle> Search(LocateSearchType type, const Guid* guid, void* key) {
  std::vector<Handle> found;
  if (type == LocateSearchType::ByRegisterNotify) {
    auto& registration = *static_cast<Registration*>(key);
    // Hands out one arrival per call and drops those that have lost the protocol since. With A
    // (uninstalled), B and C queued, this call returns B and the next one C. The queue is popped
    // before found.empty() is tested again, so B isn't returned twice.
    for (; found.empty() && !registration.arrivals.empty(); registration.arrivals.pop_front())
      if (Carries(registration.arrivals.front(), registration.protocol))
        found.push_back(registration.arrivals.front());
    return found;
  }
  for (const auto& [handle, protocols] : handles)
    if (type == LocateSearchType::AllHandles || protocols.contains(*guid)) found.push_back(handle);
  return found;
}

// Finds the device whose own path is the longest prefix of the wanted one, and moves `path` on to
// what is left.
Status LocateDevicePath(const Guid* guid, const efi::DevicePathProtocol** path, Handle* device) {
  const auto wanted = DevicePath::From(*path);
  if (!wanted) return Status::InvalidParameter;
  std::optional<size_t> longest;
  for (const Handle handle : LocateHandles(*guid)) {
    const auto own = DevicePath::OfHandle(handle);
    // Comparing with an empty optional yields false, so the first match passes whatever its size.
    // On equal lengths the earlier handle stays.
    if (!own || !wanted->StartsWith(*own) || own->bytes().size() <= longest) continue;
    longest = own->bytes().size();
    *device = handle;
  }
  // The device's length includes its end node, which has no counterpart at that place in the
  // wanted path, so one node header is taken off. A match of 24 bytes with a 4-byte end node moves
  // the path on by 20.
  if (!longest) return Status::NotFound;
  *path = reinterpret_cast<const efi::DevicePathProtocol*>(reinterpret_cast<const uint8_t*>(*path) +
                                                           *longest - sizeof(**path));
  return Status::Success;
}

// Applies an operation to the GUID and interface pairs of a variable argument list.
template <typename Operation>
Status EachPair(va_list pairs, Operation operation) {
  Status status = Status::Success;
  // Ends at the null GUID or after the first error. The interface is read after the GUID proved
  // non-null, because the closing null has no partner.
  while (const Guid* guid = IsError(status) ? nullptr : va_arg(pairs, const Guid*))
    status = operation(guid, va_arg(pairs, void*));
  return status;
}

Status InstallMultiple(Handle* handle, ...) {
  va_list pairs;
  va_start(pairs, handle);
  // The handle is passed on by reference: if it is null, the first pair creates it and the later
  // pairs join it.
  const Status status =
      EachPair(pairs, [&](auto guid, auto interface) { return InstallProtocol(*handle, *guid, interface); });
  va_end(pairs);
  return status;
}

Status UninstallMultiple(Handle handle, ...) {
  va_list pairs;
  va_start(pairs, handle);
  const Status status =
      EachPair(pairs, [&](auto guid, auto interface) { return Uninstall(handle, guid, interface); });
  va_end(pairs);
  return status;
}

Status InstallConfigurationTable(const Guid* guid, void* table) {
  // Dropping the old entry first means a GUID is listed at most once. A null table therefore just
  // removes it.
  std::erase_if(configuration_tables, [&](const auto& entry) { return entry.guid == *guid; });
  if (table) configuration_tables.push_back({*guid, table});
  // Growth can move the vector's storage, so pointer and count are published again after each
  // change.
  gST->configuration_tables = configuration_tables.data();
  gST->configuration_table_count = configuration_tables.size();
  return Status::Success;
}

}  // namespace

Handle AddDevice(const DevicePath& path) {
  Handle handle = nullptr;
  // The null handle makes the database create one. The released pool copy stays behind as the
  // interface, independent of `path`.
  InstallProtocol(handle, efi::DevicePathProtocol::kGuid, PoolCopy(path.bytes()).release());
  return handle;
}

void StartHandleServices() {
  gBS->InstallProtocolInterface = Install;
  gBS->UninstallProtocolInterface = Uninstall;
  gBS->InstallMultipleProtocolInterfaces = InstallMultiple;
  gBS->UninstallMultipleProtocolInterfaces = UninstallMultiple;
  gBS->ReinstallProtocolInterface = [](Handle handle, const Guid* guid, void* old_interface,
                                       void* new_interface) {
    if (const Status status = Uninstall(handle, guid, old_interface); IsError(status)) return status;
    // Uninstall erases a handle that lost its last protocol. This puts the empty entry back, or
    // the install below would fail with InvalidParameter.
    handles[handle];
    return InstallProtocol(handle, *guid, new_interface);
  };
  gBS->HandleProtocol = Lookup;
  gBS->OpenProtocol = [](Handle handle, const Guid* guid, void** interface, Handle, Handle,
                         efi::OpenAttribute) { return Lookup(handle, guid, interface); };
  gBS->CloseProtocol = [](Handle handle, const Guid* guid, Handle, Handle) {
    return Lookup(handle, guid, nullptr);
  };
  gBS->OpenProtocolInformation = [](Handle, const Guid*, efi::OpenProtocolInformationEntry**, size_t*) {
    return Status::NotFound;
  };
  gBS->ProtocolsPerHandle = [](Handle handle, Guid*** protocols, size_t* count) {
    if (!handles.contains(handle)) return Status::InvalidParameter;
    // Holds pointers to the map's own keys, valid while those protocols stay installed. The caller
    // owns just the pool array around them.
    std::vector<const Guid*> guids;
    for (const auto& entry : handles[handle]) guids.push_back(&entry.first);
    *protocols = reinterpret_cast<Guid**>(PoolCopy(BytesOfElements(guids)).release());
    *count = guids.size();
    return Status::Success;
  };
  gBS->RegisterProtocolNotify = [](const Guid* guid, efi::Event event, void** key) {
    *key = &registrations.emplace_back(Registration{*guid, event});
    return Status::Success;
  };
  gBS->LocateHandle = [](LocateSearchType type, const Guid* guid, void* key, size_t* size, Handle* buffer) {
    const auto found = Search(type, guid, key);
    return found.empty() ? Status::NotFound : CopyOut(BytesOfElements(found), size, buffer);
  };
  gBS->LocateHandleBuffer = [](LocateSearchType type, const Guid* guid, void* key, size_t* count,
                               Handle** buffer) {
    const auto found = Search(type, guid, key);
    *count = found.size();
    if (found.empty()) return Status::NotFound;
    *buffer = reinterpret_cast<Handle*>(PoolCopy(BytesOfElements(found)).release());
    return Status::Success;
  };
  gBS->LocateProtocol = [](const Guid* guid, void* key, void** interface) {
    // With a key, this takes the next arrival of that registration; without one, the lowest handle
    // that carries the protocol.
    const auto found =
        Search(key ? LocateSearchType::ByRegisterNotify : LocateSearchType::ByProtocol, guid, key);
    *interface = nullptr;
    return found.empty() ? Status::NotFound : Lookup(found[0], guid, interface);
  };
  gBS->LocateDevicePath = LocateDevicePath;
  gBS->InstallConfigurationTable = InstallConfigurationTable;
  gBS->ConnectController = [](Handle, Handle*, const efi::DevicePathProtocol*, bool) {
    return Status::NotFound;
  };
  gBS->DisconnectController = [](Handle, Handle, Handle) { return Status::Success; };
  gBS->LoadImage = [](bool, Handle, const efi::DevicePathProtocol*, const void*, size_t, Handle*) {
    return Status::NotFound;
  };
  gBS->StartImage = [](Handle, size_t*, char16_t**) { return Status::InvalidParameter; };
  gBS->UnloadImage = [](Handle) { return Status::Success; };
}

}  // namespace fake
