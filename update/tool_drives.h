// What the update and profile tools take from the front end's list of drives.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/types.h"

namespace foyer {

struct ToolDrive {
  efi::Handle volume = nullptr;
  std::u16string label;  // "fsN:\ [size]", as the drive list shows it.
  bool usb = false;
};

// The volumes of the drive list as it was last refreshed, in its order: a path's "fsN:\" is the N-th.
std::vector<ToolDrive> CurrentDrives();

}  // namespace foyer
