// Files in the firmware volumes.
#pragma once

#include "platform/uefi/pool.h"
#include "platform/uefi/protocols/firmware_volume.h"

namespace foyer {

// One section of a file in one volume; instances of a type count from 0.
Result<PoolBuffer> ReadFvSection(efi::Handle volume, const Guid& file, efi::SectionType type,
                                 size_t instance = 0);

// The raw section of the file, from the first volume that has it; NotFound when none does.
Result<PoolBuffer> ReadFvRawFile(const Guid& file);

}  // namespace foyer
