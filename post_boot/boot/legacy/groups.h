// Ties each legacy boot option to its group of devices.
#pragma once

#include "post_boot/boot/legacy/bbs_table.h"
#include "post_boot/boot/legacy/dev_order.h"
#include "post_boot/boot/option_tables.h"

namespace foyer {

// Fills the legacy options' device lists, and stores `LegacyDevOrder` in the order of `BootOrder`, from which
// options without a group are dropped. A corrupt `LegacyDevOrder` changes nothing.
Status BuildLegacyBootGroups();

// The option's group in the working values, else in the store.
std::optional<LegacyDevOrderGroup> GetWorkingLegacyGroup(const LoadOptionRecord& option);

// The name of the group's first device; none for an option without a group.
std::optional<std::u16string> GetLegacyGroupText(const LoadOptionRecord& option);

// `position` counts the option's devices.
bool IsLegacyDeviceDisabled(const LoadOptionRecord& option, size_t position, DisabledBy test);

// True for a device that `DisabledDevs` lists, or that has no path to be listed by.
bool IsDeviceDisabled(const efi::BbsEntry& device);

// The option whose devices the device-order page edits; null when there is none.
inline LoadOptionRecord* gCurrentLegacyOption = nullptr;
// Chooses that option by its position among the legacy options.
void SelectLegacyBootOption(size_t position);

}  // namespace foyer
