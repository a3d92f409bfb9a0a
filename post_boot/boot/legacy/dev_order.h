// The format of `LegacyDevOrder`: for each class of legacy devices, the order in which they boot.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/byte_writer.h"
#include "post_boot/boot/load_option.h"
#include "post_boot/boot/option_variables.h"

namespace foyer {

struct LegacyDevOrderGroup {
  static constexpr size_t kHeaderSize = sizeof(uint32_t) + sizeof(uint16_t);

  size_t size() const { return kHeaderSize + slots.size() * sizeof(uint16_t); }

  size_t offset = 0;  // In the image that it was read from.
  uint32_t type = 0;  // A BBS device type.
  OptionOrder slots;
};

// A slot holds a BBS table index in its low byte. The stored form of a disabled device adds this, and in the
// working values the disabled marker takes its place; either way the high byte is set.
inline constexpr uint16_t kDisabledSlotBits = 0xFF00;
constexpr bool IsSlotEnabled(uint16_t slot) { return (slot & kDisabledSlotBits) == 0; }
constexpr uint16_t BbsIndexOf(uint16_t slot) { return slot & ~kDisabledSlotBits; }

// None unless a whole group lies at that offset.
std::optional<LegacyDevOrderGroup> ParseLegacyGroup(ByteSpan image, size_t offset);
// None when any group is malformed.
std::optional<std::vector<LegacyDevOrderGroup>> ParseLegacyDevOrder(ByteSpan image);
// None when the option has no group, or the image none at the option's offset.
std::optional<LegacyDevOrderGroup> FindLegacyGroup(ByteSpan image, const LoadOptionRecord& option);

void WriteLegacyGroup(ByteWriter& out, const LegacyDevOrderGroup& group);

}  // namespace foyer
