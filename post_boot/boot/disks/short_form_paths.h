// Boot paths that name a partition or a USB device without saying where it is attached.
#pragma once

#include <optional>

#include "platform/uefi/device_path.h"

namespace foyer {

bool IsShortFormHardDrivePath(const DevicePath& path);

// The full path of a path that begins with a hard-drive node; none for any other, or when no partition
// matches.
std::optional<DevicePath> ExpandHardDriveDevicePath(const DevicePath& path);

// For a path that begins with a USB class or WWID node: the first volume of a matching device whose
// removable-media loader loads. Null when there is none.
efi::Handle FindRemovableBootFileSystem(const DevicePath& path);

}  // namespace foyer
