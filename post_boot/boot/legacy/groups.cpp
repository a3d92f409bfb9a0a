#include "post_boot/boot/legacy/groups.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "engine/upcalls.h"
#include "engine/values/setup_actions.h"
#include "engine/values/setup_variables.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "post_boot/boot/legacy/device_names.h"
#include "strings/legacy_devices.h"

namespace foyer {
namespace {

using Groups = std::vector<LegacyDevOrderGroup>;

constexpr VariableName kGroupCountVariable{u"LegacyDev", kLegacyDevOrderVariable.guid};
constexpr VariableName kCurrentGroupVariable{u"LegacyGroup", kLegacyDevOrderVariable.guid};

// Removes from `groups` the first one of the option's type that `accept` likes, so that no two options share
// one.
template <typename Accept>
std::optional<LegacyDevOrderGroup> TakeGroup(Groups& groups, const LoadOptionRecord& option, Accept accept) {
  const auto found = std::ranges::find_if(groups, [&](const LegacyDevOrderGroup& group) {
    return group.type == ToUnderlying(*option.BbsType()) && !group.slots.empty() && accept(group);
  });
  if (found == groups.end()) return std::nullopt;
  LegacyDevOrderGroup group = std::move(*found);
  groups.erase(found);
  return group;
}

// Whether the option was made for this group. One that names a device carries that device's path as its
// second.
bool IsBootOptionUnchanged(const LoadOptionRecord& option, const LegacyDevOrderGroup& group,
                           const BbsTable& table) {
  const auto device = table.PathOf(BbsIndexOf(group.slots.front()));
  if (option.further_paths.empty() || !device) return true;
  if (DevicePath::Validate(option.further_paths) == device) return true;
  return !device->empty() && ToUnderlying(device->nodes().front().type()) == group.type;
}

// A device stays disabled only while it is the one that the user disabled.
void ReviewDisabledSlots(LegacyDevOrderGroup& group, const BbsTable& table) {
  const bool network = group.type == ToUnderlying(efi::BbsDeviceType::Network);
  for (uint16_t& slot : group.slots) {
    if (!IsSlotEnabled(slot) && (network || !IsDeviceDisabled(table.entries[BbsIndexOf(slot)])))
      slot = BbsIndexOf(slot);
  }
  for (auto slot = group.slots.begin(); slot != group.slots.end(); ++slot) {
    const auto enabled = std::find_if(slot, group.slots.end(), IsSlotEnabled);
    if (enabled != group.slots.end()) std::iter_swap(slot, enabled);
  }
}

void AppendGroup(ByteWriter& image, const LegacyDevOrderGroup& group, LoadOptionRecord& option) {
  option.legacy_group_offset = image.size();
  WriteLegacyGroup(image, group);
}

// Gives the option its group; false when none is left for it.
bool BindGroup(LoadOptionRecord& option, Groups& groups, const BbsTable& table, ByteWriter& image) {
  auto group = TakeGroup(groups, option, [&](const LegacyDevOrderGroup& candidate) {
    return IsBootOptionUnchanged(option, candidate, table);
  });
  if (!group) return false;
  ReviewDisabledSlots(*group, table);
  AppendGroup(image, *group, option);
  for (const uint16_t slot : group->slots)
    option.legacy_devices.push_back({BbsIndexOf(slot), DescribeLegacyDevice(table, BbsIndexOf(slot))});
  return true;
}

// Returns the number of groups.
size_t StoreGroupsInBootOrder(Groups groups, const OptionOrder& boot_order, const BbsTable& table,
                              efi::VariableAttributes attributes) {
  for (LegacyDevOrderGroup& group : groups)
    std::erase_if(group.slots, [&](uint16_t slot) { return !table.Find(BbsIndexOf(slot)); });
  for (LoadOptionRecord& option : gBootOptions) option.legacy_devices.clear();

  const size_t count_before = groups.size();
  ByteWriter image;
  OptionOrder order;
  for (const uint16_t number : boot_order) {
    LoadOptionRecord* option = FindBootOption(number);
    if (!option || Lists(order, number)) continue;
    if (!option->IsLegacy() || BindGroup(*option, groups, table, image)) order.push_back(number);
  }
  WriteVariable(kLegacyDevOrderVariable, attributes, image.span());
  WriteStoredOrder(kBootOrderVariable, order);
  return count_before - groups.size();
}

}  // namespace

Status BuildLegacyBootGroups() {
  const auto table = GetBbsTable();
  if (!table) return table.status();

  efi::VariableAttributes attributes = kStoredRuntime;
  const auto stored = ReadVariable(kLegacyDevOrderVariable, &attributes);
  const OptionOrder boot_order = ReadStoredOrder(kBootOrderVariable);
  size_t group_count = 0;
  if (stored && !boot_order.empty()) {
    auto groups = ParseLegacyDevOrder(*stored);
    if (!groups) {
      Log("LegacyDevOrder is corrupt");
      return Status::VolumeCorrupted;
    }
    group_count = StoreGroupsInBootOrder(std::move(*groups), boot_order, *table, attributes);
  }
  PublishCount(kGroupCountVariable, group_count);
  PublishCount(kCurrentGroupVariable, 0);
  return Status::Success;
}

std::optional<Bytes> SortLegacyDevOrderByBootOrder(ByteSpan source) {
  auto groups = ParseLegacyDevOrder(source);
  if (!groups || !LocateLegacyBios()) return std::nullopt;

  const Bytes working = GetVariableFromCacheOrStore(var::kLegacyDevOrder);
  ByteWriter image;
  for (const uint16_t number : ReadStoredOrder(kBootOrderVariable)) {
    LoadOptionRecord* option = FindBootOption(number);
    if (!option) break;
    if (option->legacy_devices.empty()) continue;
    auto group = TakeGroup(*groups, *option, [&](const LegacyDevOrderGroup& candidate) {
      return Lists(candidate.slots, option->legacy_devices.front().bbs_index);
    });
    // A group that the source does not know keeps its order; its offset would otherwise name another group.
    if (!group) group = FindLegacyGroup(working, *option);
    if (group) AppendGroup(image, *group, *option);
  }
  if (!SameBytes(ReadVariable(kLegacyDevOrderVariable).value_or({}), image.span()))
    SignalProtocolNotify(kBootOrderChangedGuid);
  return image.Take();
}

std::optional<LegacyDevOrderGroup> GetWorkingLegacyGroup(const LoadOptionRecord& option) {
  return FindLegacyGroup(GetVariableFromCacheOrStore(var::kLegacyDevOrder), option);
}

std::optional<std::u16string> GetLegacyGroupText(const LoadOptionRecord& option) {
  const auto group = GetWorkingLegacyGroup(option);
  if (!group || group->slots.empty()) return std::nullopt;
  if (!IsSlotEnabled(group->slots.front())) return OwnText(str::kDisabledInBbsOrder);
  const auto first =
      std::ranges::find(option.legacy_devices, group->slots.front(), &LegacyDeviceEntry::bbs_index);
  return first == option.legacy_devices.end() ? option.name : first->name;
}

bool IsLegacyDeviceDisabled(const LoadOptionRecord& option, size_t position, DisabledBy test) {
  const auto group = GetWorkingLegacyGroup(option);
  if (!group || position >= option.legacy_devices.size() || IsBootOptionDisabled(option, test)) return true;
  if (test == DisabledBy::WorkingOrder)
    return !Lists(group->slots, option.legacy_devices[position].bbs_index);
  return position >= group->slots.size() || !IsSlotEnabled(group->slots[position]);
}

bool IsDeviceDisabled(const efi::BbsEntry& device) {
  const auto path = device.handle ? DevicePath::OfHandle(device.handle) : std::nullopt;
  if (!path) return true;
  const Bytes list = ReadVariable(kDisabledDevsVariable).value_or({});
  ByteSpan rest = list;
  while (const auto listed = DevicePath::Validate(rest)) {
    if (listed == path) return true;
    rest = rest.subspan(listed->bytes().size());
  }
  return false;
}

void SelectLegacyBootOption(size_t position) {
  gCurrentLegacyOption = nullptr;
  for (LoadOptionRecord& option : gBootOptions) {
    if (!option.IsLegacy() || position-- != 0) continue;
    gCurrentLegacyOption = &option;
    return;
  }
}

}  // namespace foyer
