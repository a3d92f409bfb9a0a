#pragma once

#include "platform/uefi/protocols/device_path.h"

namespace efi {

// Published by a platform that holds back images from untrusted sources, such as the option ROMs of add-in
// cards, until the end of the phase in which only its own code runs. The boot manager starts them after that.
struct DeferredImageLoadProtocol {
  static constexpr Guid kGuid = "15853D7C-3DDF-43E0-A1CB-EBF85B8F872C"_guid;

  // The image at `index`, counted from 0 over all that were held back; NotFound past the last. `boot_option`
  // tells an image that a boot option named from one that a bus driver found.
  Status (*GetImageInfo)(DeferredImageLoadProtocol*, size_t index, const DevicePathProtocol** path,
                         const void** image, size_t* image_size, bool* boot_option);
};

}  // namespace efi
