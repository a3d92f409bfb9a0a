#include "post_boot/boot/editing/order_edit.h"

#include <algorithm>

#include "engine/state.h"
#include "engine/upcalls.h"
#include "engine/values/setup_variables.h"
#include "post_boot/boot/legacy/groups.h"
#include "post_boot/boot/option_tables.h"

namespace foyer {
namespace {

void MoveToEnd(std::span<uint16_t>::iterator entry, std::span<uint16_t>::iterator end) {
  std::rotate(entry, entry + 1, end);
}

std::optional<size_t> SlotAt(size_t offset, size_t slot_count) {
  const size_t slot = offset / sizeof(uint16_t);
  return offset % sizeof(uint16_t) == 0 && slot < slot_count ? std::optional(slot) : std::nullopt;
}

std::optional<Bytes> EditOptionOrder(VariableIndex variable, const OptionTable& table, uint16_t disabled,
                                     uint16_t value, size_t offset) {
  OptionOrder order = ParseOrder(GetVariableFromCacheOrStore(variable));
  order.resize(table.size(), disabled);
  const auto slot = SlotAt(offset, order.size());
  const bool known = value == disabled || std::ranges::count(table, value, &LoadOptionRecord::number) != 0;
  if (!slot || !known) return std::nullopt;
  EditOrderSlot(order, *slot, value, disabled);
  return ToBytes(BytesOfElements(order));
}

}  // namespace

void EditOrderSlot(std::span<uint16_t> order, size_t slot, uint16_t value, uint16_t disabled) {
  const uint16_t old_value = order[slot];
  if (value == old_value) return;

  const auto listed = std::ranges::find(order, value);
  if (value == disabled) {
    order[slot] = disabled;
    MoveToEnd(order.begin() + static_cast<ptrdiff_t>(slot), order.end());
  } else if (old_value != disabled) {
    if (listed != order.end()) *listed = old_value;
    order[slot] = value;
  } else if (listed != order.end()) {
    MoveToEnd(listed, std::find(listed, order.end(), disabled));
  } else {
    *std::ranges::find(order, disabled) = value;
  }
}

std::optional<Bytes> ApplyBootOrderEdit(uint16_t value, size_t offset) {
  return EditOptionOrder(var::kBootOrder, gBootOptions, gBootDisabledMarker, value, offset);
}

std::optional<Bytes> ApplyDriverOrderEdit(uint16_t value, size_t offset) {
  return EditOptionOrder(var::kDriverOrder, gDriverOptions, gDriverDisabledMarker, value, offset);
}

std::optional<Bytes> ApplyLegacyDevOrderEdit(uint16_t value, size_t offset) {
  if (!gCurrentLegacyOption) return std::nullopt;
  Bytes image = GetVariableFromCacheOrStore(var::kLegacyDevOrder);
  auto group = FindLegacyGroup(image, *gCurrentLegacyOption);
  if (!group) return std::nullopt;

  const size_t first_slot = group->offset + LegacyDevOrderGroup::kHeaderSize;
  const auto slot = offset >= first_slot ? SlotAt(offset - first_slot, group->slots.size()) : std::nullopt;
  const bool known =
      value == gBootDisabledMarker ||
      std::ranges::count(gCurrentLegacyOption->legacy_devices, value, &LegacyDeviceEntry::bbs_index) != 0;
  if (!slot || !known) return std::nullopt;

  EditOrderSlot(group->slots, *slot, value, gBootDisabledMarker);
  std::ranges::copy(BytesOfElements(group->slots), std::span(image).subspan(first_slot).begin());
  return image;
}

}  // namespace foyer
