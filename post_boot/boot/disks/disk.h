// What a menu can say about the disk behind a boot option.
#pragma once

#include <optional>
#include <string>

#include "platform/uefi/device_path.h"

namespace foyer {

// The node by which a legacy BIOS names one of its drives: PCI bus, device and function, then a 64-bit drive
// number.
inline constexpr efi::DevicePathKind kLegacyDriveNode{0x09'05};

// The disk that a partition lies on; any other handle, or a partition without a disk, is returned itself.
efi::Handle GetWholeDiskHandle(efi::Handle handle);

// " (512MB) " for a path that leads to a present medium, else none.
std::optional<std::u16string> GetOptionSizeSuffix(const DevicePath& path);

// The name that the disk's drivers give it; empty when they give none.
std::u16string GetDiskModelText(efi::Handle disk);

}  // namespace foyer
