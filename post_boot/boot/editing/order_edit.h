// Setup edits an order one slot at a time. These keep it free of repeats, with its disabled slots at the end.
#pragma once

#include <optional>
#include <span>

#include "platform/base/bytes.h"

namespace foyer {

// Puts `value` into a slot. An entry that is already listed changes places with the slot's; `disabled` closes
// the gap instead, and a value for a disabled slot becomes the last enabled entry.
void EditOrderSlot(std::span<uint16_t> order, size_t slot, uint16_t value, uint16_t disabled);

// The whole working variable with the slot at byte `offset` edited. None when there is no such slot, or the
// value is not one of its choices.
std::optional<Bytes> ApplyBootOrderEdit(uint16_t value, size_t offset);
std::optional<Bytes> ApplyDriverOrderEdit(uint16_t value, size_t offset);
// The slot must be one of the current legacy option's group.
std::optional<Bytes> ApplyLegacyDevOrderEdit(uint16_t value, size_t offset);

}  // namespace foyer
