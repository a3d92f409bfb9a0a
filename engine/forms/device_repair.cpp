// The repair of a boot device whose loader could not be read.
#include "engine/forms/driver_health.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/driver_health.h"
#include "platform/uefi/protocols/form_browser.h"

namespace foyer {
namespace {

using efi::DriverHealthProtocol;
using efi::HealthStatus;

std::vector<efi::OpenProtocolInformationEntry> ListOpeners(efi::Handle handle) {
  std::vector<efi::OpenProtocolInformationEntry> openers;
  for (const Guid& protocol : ListProtocols(handle)) {
    const auto users = ListProtocolUsers(handle, protocol);
    openers.insert(openers.end(), users.begin(), users.end());
  }
  return openers;
}

// The handle, those that have opened its protocols, and so on through the agents that manage it. Nearest
// first.
std::vector<efi::Handle> ListLinkedHandles(efi::Handle controller) {
  std::vector<efi::Handle> linked;
  std::vector<efi::Handle> managers;
  const auto add = [](std::vector<efi::Handle>& list, efi::Handle handle) {
    if (handle && std::ranges::find(list, handle) == list.end()) list.push_back(handle);
  };
  add(linked, controller);
  add(managers, controller);
  for (size_t next = 0; next < managers.size(); ++next) {
    for (const auto& opener : ListOpeners(managers[next])) {
      const bool manages =
          opener.attributes.HasAny({efi::OpenAttribute::ByDriver, efi::OpenAttribute::ByChildController});
      if (manages) add(managers, opener.agent);
      if (manages || managers[next] == controller) add(linked, opener.agent);
      if (managers[next] == controller) add(linked, opener.controller);
    }
  }
  return linked;
}

Status AskStatus(DriverHealthProtocol& health, efi::Handle controller, HealthStatus& status) {
  return health.GetHealthStatus(&health, controller, nullptr, &status, nullptr, nullptr);
}

// The first linked driver that has a status for the controller.
DriverHealthProtocol* FindHealthDriverForController(efi::Handle controller, HealthStatus& status) {
  for (const efi::Handle handle : ListLinkedHandles(controller)) {
    auto* health = HandleProtocol<DriverHealthProtocol>(handle);
    if (health && !IsError(AskStatus(*health, controller, status))) return health;
  }
  return nullptr;
}

}  // namespace

Status RepairDriverHealth(const DevicePath& path) {
  const auto device = path.Locate(efi::DevicePathProtocol::kGuid);
  auto status = HealthStatus::Failed;
  DriverHealthProtocol* health = device ? FindHealthDriverForController(device->handle, status) : nullptr;
  if (!health) return Status::Unsupported;
  if (!LocateProtocol<efi::FormBrowser2Protocol>()) return Status::NotFound;

  if (status == HealthStatus::RepairRequired &&
      IsError(health->Repair(health, device->handle, nullptr, nullptr))) {
    return Status::Unsupported;
  }
  const bool healthy =
      !IsError(AskStatus(*health, device->handle, status)) && status == HealthStatus::Healthy;
  return healthy ? Status::Success : Status::Unsupported;
}

}  // namespace foyer
