#include "platform/uefi/protocol.h"

#include "platform/uefi/pool.h"

namespace foyer {
namespace {

std::vector<efi::Handle> Search(efi::LocateSearchType type, const Guid* guid) {
  PoolPtr<efi::Handle> handles;
  size_t count = 0;
  if (IsError(gBS->LocateHandleBuffer(type, guid, nullptr, &count, handles.out()))) return {};
  return std::vector<efi::Handle>(handles.get(), handles.get() + count);
}

}  // namespace

void* LocateProtocol(const Guid& guid) {
  void* interface = nullptr;
  return IsError(gBS->LocateProtocol(&guid, nullptr, &interface)) ? nullptr : interface;
}

void* HandleProtocol(efi::Handle handle, const Guid& guid) {
  void* interface = nullptr;
  return IsError(gBS->HandleProtocol(handle, &guid, &interface)) ? nullptr : interface;
}

bool HasProtocol(efi::Handle handle, const Guid& guid) {
  void* interface = nullptr;
  return !IsError(gBS->HandleProtocol(handle, &guid, &interface));
}

std::vector<efi::Handle> LocateHandles(const Guid& guid) {
  return Search(efi::LocateSearchType::ByProtocol, &guid);
}

std::vector<efi::Handle> AllHandles() { return Search(efi::LocateSearchType::AllHandles, nullptr); }

std::vector<Guid> ListProtocols(efi::Handle handle) {
  PoolPtr<Guid*> guids;
  size_t count = 0;
  if (IsError(gBS->ProtocolsPerHandle(handle, guids.out(), &count))) return {};
  std::vector<Guid> protocols;
  for (const Guid* guid : std::span(guids.get(), count)) protocols.push_back(*guid);
  return protocols;
}

std::vector<efi::OpenProtocolInformationEntry> ListProtocolUsers(efi::Handle handle, const Guid& guid) {
  PoolPtr<efi::OpenProtocolInformationEntry> users;
  size_t count = 0;
  if (IsError(gBS->OpenProtocolInformation(handle, &guid, users.out(), &count))) return {};
  return {users.get(), users.get() + count};
}

Status InstallProtocol(efi::Handle& handle, const Guid& guid, void* interface) {
  return gBS->InstallProtocolInterface(&handle, &guid, efi::InterfaceType::Native, interface);
}

void SignalProtocolNotify(const Guid& guid) {
  efi::Handle handle = nullptr;
  if (!IsError(InstallProtocol(handle, guid, nullptr)))
    gBS->UninstallProtocolInterface(handle, &guid, nullptr);
}

}  // namespace foyer
