// Questions of other drivers whose value the Advanced pages read from the memory controller or a voltage
// source, instead of from their storage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/uefi/types.h"

namespace foyer {

// What a read-out shows: a value for each memory channel, or one voltage.
enum class ReadOutKind : uint8_t { Channels = 1, Voltage = 255 };
inline constexpr uint8_t kVoltageReadOut = 255;

// None for a question that is no read-out. Also finds out again which channels have memory.
std::optional<ReadOutKind> IsReadOutItem(StringId prompt);

// The value of channel 0 or 1, or (kVoltageReadOut) the voltage; empty for a channel without memory.
std::u16string GetReadOutItemText(StringId prompt, uint8_t index);

}  // namespace foyer
