// Bringing the engine's model up from the driver's firmware file, and taking down what a setup session built.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// Reads gSetupData from the firmware file that the image was loaded from. NotFound when the file has no such
// section, VolumeCorrupted when the data is damaged.
Status LoadSetupData(efi::Handle image);

// Tells the drivers that their forms close, frees the working values and everything parsed at run time, and
// clears the text console. The engine can be started again afterwards. Returns `status`.
Status SetupEngineCleanup(Status status);

}  // namespace foyer
