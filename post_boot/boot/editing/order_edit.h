// Setup edits an order one slot at a time. This keeps it free of repeats, with its disabled slots at the end.
#pragma once

#include <cstdint>
#include <span>

namespace foyer {

// Puts `value` into a slot. An entry that is already listed changes places with the slot's; `disabled` closes
// the gap instead, and a value for a disabled slot becomes the last enabled entry.
void EditOrderSlot(std::span<uint16_t> order, size_t slot, uint16_t value, uint16_t disabled);

}  // namespace foyer
