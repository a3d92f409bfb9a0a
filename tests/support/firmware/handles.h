// The handle database. No driver binds to a controller, and no image can be loaded, until a test replaces
// those members of gBS.
#pragma once

#include "platform/uefi/device_path.h"
#include "tests/support/firmware/firmware.h"

namespace fake {

// A new handle with that device path.
efi::Handle AddDevice(const DevicePath& path);

void StartHandleServices();

}  // namespace fake
