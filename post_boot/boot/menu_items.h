// The boot options as menus show them: an item for each option, but for a legacy option one for each device.
#pragma once

#include "post_boot/boot/option_tables.h"

namespace foyer {

// How an item's index counts. Name, test and boot an item with the same order.
enum class ItemOrder : uint8_t {
  Table,      // As the options were found.
  BootOrder,  // By the working order, disabled options last.
};

// Disabled items are counted too.
uint16_t CountBootMenuItems();

// Empty beyond the last item. The text is lent until the tables change.
std::u16string_view GetBootMenuItemName(size_t index, ItemOrder order);

// True beyond the last item.
bool IsBootMenuItemDisabled(size_t index, ItemOrder order, DisabledBy test);

// NotFound when there are no options, OutOfResources beyond the last item, else the launch's status.
Status BootMenuItem(size_t index, ItemOrder order);

}  // namespace foyer
