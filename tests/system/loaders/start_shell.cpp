// Starts the built-in shell as setup's button does.
#include "engine/graphics_screen.h"
#include "platform/uefi/log.h"
#include "platform/uefi/services.h"
#include "post_boot/boot/launch.h"

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  using namespace foyer;
  LocateGraphicsOutput();
  Log("The shell returned: %r", BootFirmwareVolumeFile(kShellFileGuid));
  return Status::Success;
}
