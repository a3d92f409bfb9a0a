// Which of the board's connectors a drive is plugged into.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

inline constexpr uint16_t kM2Slot = 6;
inline constexpr uint16_t kNoConnector = 255;

// The number printed beside the disk's SATA connector less one, or one of the above.
uint16_t GetSataPortLabelIndex(efi::Handle disk);

}  // namespace foyer
