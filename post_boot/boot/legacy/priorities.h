// Tells the legacy BIOS in which order to try its devices. Without one, these return NotFound.
#pragma once

#include <span>

#include "post_boot/boot/load_option.h"

namespace foyer {

// Numbers the devices of the legacy options in `order`, or only those of `option` when `order` is empty.
Status SetLegacyBbsPriorities(const LoadOptionRecord& option, std::span<const uint16_t> order);

// Puts one of the option's devices before all others, which follow in the stored order.
Status MoveLegacyDeviceFirst(const LoadOptionRecord& option, size_t position);

}  // namespace foyer
