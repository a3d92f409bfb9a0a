#pragma once

#include <span>

#include "board/boot_manager/boot_volumes.h"

namespace board {

// Gives each volume a boot option, behind the existing ones, and removes the options that it made for volumes
// that are gone. It changes neither the order nor the state of an option, and none that somebody else made.
void RefreshBootOptions(std::span<const BootVolume> volumes);

}  // namespace board
