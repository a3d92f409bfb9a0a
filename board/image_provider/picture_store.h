#pragma once

#include "platform/uefi/status.h"

namespace board {

// Installs the image provider. It serves each image source from the picture pack in the firmware file that
// has the source's GUID.
efi::Status InstallImageProvider();

}  // namespace board
