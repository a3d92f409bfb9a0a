#pragma once

#include <string>

#include "platform/uefi/device_path.h"

namespace foyer {

// A short text of a path, such as `PCI(1F|2)\ATA(Pri,Ma)\`, that needs no protocol.
std::u16string DevicePathToText(const DevicePath& path);

}  // namespace foyer
