#pragma once

#include <string>
#include <vector>

#include "platform/uefi/device_path.h"

namespace board {

inline constexpr std::u16string_view kDefaultLoader = u"\\EFI\\BOOT\\BOOTX64.EFI";

struct BootVolume {
  foyer::DevicePath path;
  std::u16string description;  // The drive's model, and the partition unless it is the first.
};

// The volumes that hold the default loader.
std::vector<BootVolume> FindBootVolumes();

}  // namespace board
