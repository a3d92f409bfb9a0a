// The machine's file-system volumes as the screen capture and the tools name them: "fsN:\" is the N-th
// volume in the order in which the firmware gives them, whatever the shell calls it.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/types.h"

namespace foyer {

struct DriveEntry {
  efi::Handle volume = nullptr;
  std::u16string name;           // "fsN:\"
  std::u16string labelled_name;  // "fsN:\ [S MB]", or the plain name when the volume says nothing of itself
  bool usb = false;
};

struct DriveList {
  std::vector<DriveEntry> drives;
  // Of the USB volumes in list order: their places in `drives`, and "fsK:\ [USB S MB]" with K their ordinal
  // among the USB volumes.
  std::vector<size_t> usb_places;
  std::vector<std::u16string> usb_labelled_names;
};

// As it was at the last RefreshDriveList (post_boot/upcalls.h); empty until then and after FreeDriveList.
inline DriveList gDriveList;

// The handles of `list`, in its order, for the paths' "fsN:\".
std::vector<efi::Handle> DriveVolumes(const DriveList& list);

// False when the machine has no file-system volume.
bool EnumerateFileSystems(DriveList& list);

}  // namespace foyer
