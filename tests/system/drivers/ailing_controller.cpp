// A driver whose one controller needs a repair after every power-on, and is healthy once it has had one.
#include "platform/uefi/device_path.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/component_name.h"
#include "platform/uefi/protocols/driver_health.h"

namespace {

using namespace foyer;
using efi::HealthStatus;

constexpr Guid kControllerGuid = "A1116C0E-7E57-4C0D-9A1D-C0A7E0011E55"_guid;

// Null makes the first InstallProtocol create a new handle, which then stands for the controller.
efi::Handle gController = nullptr;
// Kept in memory only, so that a fresh load of the driver needs the repair again.
bool gRepaired = false;

HealthStatus Current() { return gRepaired ? HealthStatus::Healthy : HealthStatus::RepairRequired; }

efi::DriverHealthProtocol gHealth = {
    .GetHealthStatus =
        [](efi::DriverHealthProtocol*, efi::Handle controller, efi::Handle child, HealthStatus* status,
           efi::HealthMessage** messages, efi::HiiHandle* form) {
          // Without a controller the driver answers for all that it has.
          if (!status || (controller && controller != gController) || child) return Status::Unsupported;
          *status = Current();
          // Both results are optional. Null tells the caller that there is no message to show and
          // no form to open.
          if (messages) *messages = nullptr;
          if (form) *form = nullptr;
          return Status::Success;
        },
    .Repair =
        [](efi::DriverHealthProtocol*, efi::Handle controller, efi::Handle child,
           efi::DriverHealthProtocol::RepairNotify) {
          // Here the controller must be named: null, which GetHealthStatus accepts, is refused.
          if (controller != gController || child) return Status::Unsupported;
          // The repair is done at once, without reporting progress, and the next GetHealthStatus
          // answers Healthy.
          gRepaired = true;
          return Status::Success;
        },
};

efi::ComponentName2Protocol gNames = {
    .GetDriverName =
        [](efi::ComponentName2Protocol*, const char*, const char16_t** name) {
          *name = u"Ailing Storage Driver";
          // The language is not looked at, as only English is offered. The name is a literal, so
          // it stays valid after the call.
          return Status::Success;
        },
    .GetControllerName =
        [](efi::ComponentName2Protocol*, efi::Handle controller, efi::Handle child, const char*,
           const char16_t** name) {
          // The controller has no children, so a question about one is refused.
          if (controller != gController || child) return Status::Unsupported;
          *name = u"Ailing Controller";
          return Status::Success;
        },
    .supported_languages = "en",
};

}  // namespace

efi::Status ImageMain(efi::Handle image, efi::SystemTable*) {
  // Static, because the installed protocol points into this path for as long as the driver stays
  // loaded. The controller comes before the protocols on the image, since their functions compare
  // handles with gController.
  static const DevicePath path =
      DevicePath().With(efi::DevicePathKind::VendorHardware, BytesOf(kControllerGuid));
  if (const Status status = InstallProtocol(gController, efi::DevicePathProtocol::kGuid,
                                            const_cast<efi::DevicePathProtocol*>(path.get()));
      IsError(status))
    return status;
  InstallProtocol(image, gNames);
  return InstallProtocol(image, gHealth);
}
