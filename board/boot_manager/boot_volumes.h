#pragma once

#include <string>
#include <vector>

#include "platform/uefi/boot_names.h"
#include "platform/uefi/device_path.h"

namespace board {

struct BootVolume {
  foyer::DevicePath path;
  std::u16string description;  // The drive's model, and the partition unless it is the first.
};

// The volumes that hold the default loader.
std::vector<BootVolume> FindBootVolumes();

}  // namespace board
