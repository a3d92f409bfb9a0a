// Marks every network adapter with the configuration protocol of the first version. The platform's stack has
// only the second, and the update tool counts the adapters that it may configure by the first.
#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/ipv4.h"

namespace board {
namespace {

using namespace foyer;

void MarkAdapters() {
  for (efi::Handle adapter : LocateHandles(efi::kIp4ServiceBindingGuid)) {
    if (HasProtocol(adapter, efi::kIp4ConfigProtocolGuid)) continue;
    if (const Status status = InstallProtocol(adapter, efi::kIp4ConfigProtocolGuid, nullptr); IsError(status))
      Log("Network marks: an adapter cannot be marked: %r", status);
  }
}

}  // namespace
}  // namespace board

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  static const auto arrival = foyer::Event::OnProtocol(efi::kIp4ServiceBindingGuid, board::MarkAdapters);
  return arrival ? foyer::Status::Success : arrival.status();
}
