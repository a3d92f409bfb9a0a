// Which of the board's platforms this is. It decides which registers exist beyond those of every machine.
#pragma once

#include <cstdint>
#include <optional>

namespace foyer {

enum class PlatformType : uint8_t {
  DramControllers = 1,    // Two DRAM controllers behind bus 0, device 0x18.
  ChannelsHighFirst = 2,  // Two channels behind the system-management index, the first at the high base.
  ChannelsLowFirst = 3,   // The same, the first at the low base.
  ChannelsLowFirstToo = 4,
};

// None when the fan controller does not say, or names a type that this board does not know. The memory
// controller, the configuration window and the chipset bytes are touched only on a known one.
std::optional<PlatformType> ReadPlatformType();

}  // namespace foyer
