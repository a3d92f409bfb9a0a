#include "post_boot/boot/menu_items.h"

#include <algorithm>

#include "engine/hooks.h"
#include "engine/state.h"
#include "platform/base/scope.h"
#include "platform/uefi/protocol.h"
#include "post_boot/boot/launch.h"
#include "post_boot/boot/legacy/groups.h"
#include "post_boot/boot/legacy/priorities.h"

namespace foyer {
namespace {

// Installed, without an interface, while an item that the user picked from a menu runs.
constexpr Guid kMenuBootMarkerGuid = "C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E"_guid;

struct MenuItem {
  const LoadOptionRecord* option;
  size_t device;  // For a legacy option, the position among its devices.
};

size_t CountItems(const LoadOptionRecord& option) {
  return option.IsLegacy() ? option.legacy_devices.size() : 1;
}

// The working order, in which each disabled slot has been given one of the options that it leaves out.
OptionOrder CompleteWorkingOrder() {
  OptionOrder order = GetWorkingBootOrder();
  for (const LoadOptionRecord& option : gBootOptions) {
    const auto slot = std::ranges::find(order, gBootDisabledMarker);
    if (slot != order.end() && !Lists(order, option.number)) *slot = option.number;
  }
  return order;
}

OptionOrder ListOptions(ItemOrder order) {
  if (order == ItemOrder::BootOrder) return CompleteWorkingOrder();
  OptionOrder numbers;
  for (const LoadOptionRecord& option : gBootOptions) numbers.push_back(option.number);
  return numbers;
}

std::optional<MenuItem> FindItem(size_t index, ItemOrder order) {
  for (const uint16_t number : ListOptions(order)) {
    const LoadOptionRecord* option = FindBootOption(number);
    if (!option) break;
    if (index < CountItems(*option)) return MenuItem{option, index};
    index -= CountItems(*option);
  }
  return std::nullopt;
}

}  // namespace

uint16_t CountBootMenuItems() {
  size_t count = 0;
  for (const LoadOptionRecord& option : gBootOptions) count += CountItems(option);
  return static_cast<uint16_t>(count);
}

std::u16string_view GetBootMenuItemName(size_t index, ItemOrder order) {
  const auto item = FindItem(index, order);
  if (!item) return {};
  return item->option->IsLegacy() ? item->option->legacy_devices[item->device].name : item->option->name;
}

bool IsBootMenuItemDisabled(size_t index, ItemOrder order, DisabledBy test) {
  const auto item = FindItem(index, order);
  if (!item) return true;
  return item->option->IsLegacy() ? IsLegacyDeviceDisabled(*item->option, item->device, test)
                                  : IsBootOptionDisabled(*item->option, test);
}

Status BootMenuItem(size_t index, ItemOrder order) {
  HookBeforePopupBoot();
  if (gBootOptions.empty()) return Status::NotFound;
  const auto item = FindItem(index, order);
  if (!item) return Status::OutOfResources;
  if (item->option->IsLegacy() && IsError(MoveLegacyDeviceFirst(*item->option, item->device)))
    return Status::Unsupported;

  efi::Handle marker = nullptr;
  InstallProtocol(marker, kMenuBootMarkerGuid, nullptr);
  const ScopeExit remove_marker(
      [&] { gBS->UninstallProtocolInterface(marker, &kMenuBootMarkerGuid, nullptr); });
  return LaunchAsBootCurrent(*item->option);
}

}  // namespace foyer
