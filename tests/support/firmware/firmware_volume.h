// One firmware volume, and the image handle of the driver that was loaded from it.
#pragma once

#include <map>

#include "platform/uefi/protocols/firmware_volume.h"
#include "tests/support/firmware/firmware.h"

namespace fake {

struct Section {
  efi::SectionType type;
  Bytes data;
};

// The sections of each file.
inline std::map<Guid, std::vector<Section>> gFirmwareFiles;
inline constexpr Guid kDriverFile = "0F0E0D0C-0B0A-4908-8706-050403020100"_guid;
inline efi::Handle gVolumeHandle;

// The image handle carries Loaded Image and Foyer's strings; the driver's file starts out with no section.
void StartFirmwareVolume();

}  // namespace fake
