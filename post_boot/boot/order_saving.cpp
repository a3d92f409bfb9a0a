// The engine's upcalls that turn the three orders between their stored form and the form in which they are
// edited.
#include <algorithm>

#include "engine/state.h"
#include "engine/upcalls.h"
#include "engine/values/setup_actions.h"
#include "engine/values/value_cache.h"
#include "platform/uefi/protocol.h"
#include "post_boot/boot/legacy/bbs_table.h"
#include "post_boot/boot/legacy/dev_order.h"
#include "post_boot/boot/legacy/groups.h"
#include "post_boot/boot/option_tables.h"

namespace foyer {
namespace {

// What BootOrder and DriverOrder differ in.
struct OptionList {
  VariableIndex index;
  VariableName variable;
  OptionTable& options;
  uint16_t marker;
};

OptionList ListOf(VariableIndex order) {
  if (order == var::kBootOrder) return {order, kBootOrderVariable, gBootOptions, gBootDisabledMarker};
  return {order, kDriverOrderVariable, gDriverOptions, gDriverDisabledMarker};
}

void KeepFirstError(Status& first, Status next) {
  if (!IsError(first)) first = next;
}

// Deleting what is not there is no failure.
Status Store(const VariableName& variable, efi::VariableAttributes attributes, ByteSpan value) {
  const Status status = WriteVariable(variable, attributes, value);
  return value.empty() && status == Status::NotFound ? Status::Success : status;
}

void MarkDisabledOptions(const OptionList& list) {
  OptionOrder order = ParseOrder(gWorkingValues.Get(list.index));
  for (const LoadOptionRecord& option : list.options) {
    if (!option.active() && !option.hidden()) std::ranges::replace(order, option.number, list.marker);
  }
  gWorkingValues.Write(list.index, 0, BytesOfElements(order));
}

void MarkDisabledLegacyDevices() {
  const Bytes image = gWorkingValues.Get(var::kLegacyDevOrder);
  size_t offset = 0;
  while (auto group = ParseLegacyGroup(image, offset)) {
    std::ranges::replace_if(
        group->slots, [](uint16_t slot) { return !IsSlotEnabled(slot); }, gBootDisabledMarker);
    gWorkingValues.Write(var::kLegacyDevOrder, offset + LegacyDevOrderGroup::kHeaderSize,
                         BytesOfElements(group->slots));
    offset += group->size();
  }
}

// An option whose variable is gone has nothing to store.
Status StoreAttributes(LoadOptionRecord& option, Flags<LoadOptionAttribute> attributes) {
  const VariableName variable = {option.variable_name.c_str(), efi::kGlobalVariableGuid};
  Bytes value = ReadVariable(variable).value_or({});
  if (value.size() >= sizeof(attributes) && ByteReader(value).U32() != attributes.bits()) {
    std::ranges::copy(BytesOf(attributes), value.begin());
    if (const Status status = WriteVariable(variable, kStoredRuntime, value); IsError(status)) return status;
  }
  option.attributes = attributes;
  return Status::Success;
}

// The options that the order does not name take its disabled slots; one that is too short gets more slots.
OptionOrder WithDisabledOptions(OptionOrder order, const OptionList& list) {
  for (const LoadOptionRecord& option : list.options) {
    if (Lists(order, option.number)) continue;
    const auto slot = option.hidden() ? order.end() : std::ranges::find(order, list.marker);
    if (slot != order.end())
      *slot = option.number;
    else if (order.size() < list.options.size())
      order.push_back(option.number);
  }
  return order;
}

Status SaveOptionOrder(const OptionList& list) {
  OptionOrder working = ParseOrder(gWorkingValues.Get(list.index));
  // An order that was never read would disable every option.
  if (working.empty() && !list.options.empty()) return Status::Success;
  working.resize(std::min(working.size(), list.options.size()));

  Status status = Status::Success;
  for (LoadOptionRecord& option : list.options) {
    auto attributes = option.attributes;
    if (!option.hidden()) attributes.Set(LoadOptionAttribute::Active, Lists(working, option.number));
    KeepFirstError(status, StoreAttributes(option, attributes));
  }

  const OptionOrder order = WithDisabledOptions(std::move(working), list);
  if (list.index == var::kBootOrder && order != ReadStoredOrder(list.variable))
    SignalProtocolNotify(kBootOrderChangedGuid);
  KeepFirstError(status, Store(list.variable, kStoredRuntime, BytesOfElements(order)));
  return status;
}

// Gives each disabled slot a device that the group no longer names, and notes that device's path.
void NameDisabledDevices(LegacyDevOrderGroup& group, const LoadOptionRecord& option, ByteWriter& paths) {
  const auto table = GetBbsTable();
  for (const LegacyDeviceEntry& device : option.legacy_devices) {
    if (Lists(group.slots, device.bbs_index)) continue;
    const uint16_t disabled = device.bbs_index | kDisabledSlotBits;
    // Defaults and direct edits may leave a slot in its stored form already.
    const auto slot =
        std::ranges::find(group.slots, Lists(group.slots, disabled) ? disabled : gBootDisabledMarker);
    if (slot == group.slots.end()) continue;
    *slot = disabled;
    if (const auto path = table ? table->PathOf(device.bbs_index) : std::nullopt) paths.Bytes(path->bytes());
  }
}

// The legacy options that have devices, in the order of the stored BootOrder.
std::vector<LoadOptionRecord*> LegacyOptionsInBootOrder() {
  std::vector<LoadOptionRecord*> options;
  for (const uint16_t number : ReadStoredOrder(kBootOrderVariable)) {
    LoadOptionRecord* option = FindBootOption(number);
    if (!option) break;
    if (option->IsLegacy() && !option->legacy_devices.empty() && std::ranges::count(options, option) == 0)
      options.push_back(option);
  }
  return options;
}

Status SaveLegacyDeviceOrder() {
  const Bytes image = gWorkingValues.Get(var::kLegacyDevOrder);
  const std::vector<LoadOptionRecord*> options = LegacyOptionsInBootOrder();
  if (image.empty() || options.empty()) return Status::Success;
  if (!std::ranges::all_of(options,
                           [&](const auto* option) { return FindLegacyGroup(image, *option).has_value(); }))
    return Status::VolumeCorrupted;

  ByteWriter working;
  ByteWriter output;
  ByteWriter disabled_paths;
  for (LoadOptionRecord* option : options) {
    auto group = FindLegacyGroup(image, *option).value_or(LegacyDevOrderGroup{});
    option->legacy_group_offset = working.size();
    WriteLegacyGroup(working, group);
    NameDisabledDevices(group, *option, disabled_paths);
    WriteLegacyGroup(output, group);
  }
  gWorkingValues.Set(var::kLegacyDevOrder, working.span());

  efi::VariableAttributes attributes;
  const auto stored = ReadVariable(kLegacyDevOrderVariable, &attributes);
  if (!stored || !SameBytes(*stored, output.span())) SignalProtocolNotify(kBootOrderChangedGuid);
  Status status = Store(kLegacyDevOrderVariable, stored ? attributes : kStoredRuntime, output.span());
  KeepFirstError(status, Store(kDisabledDevsVariable, kStoredBootOnly, disabled_paths.span()));
  return status;
}

bool StartsWithUsbDevice(const LegacyDevOrderGroup& group, const BbsTable& table) {
  using enum efi::DevicePathKind;
  const auto path = group.slots.empty() ? std::nullopt : table.PathOf(BbsIndexOf(group.slots.front()));
  return path && (path->Find(Usb) || path->Find(UsbClass) || path->Find(UsbWwid));
}

// USB drives have the type of hard disks, but a group of their own.
bool IsSameGroup(const LegacyDevOrderGroup& a, const LegacyDevOrderGroup& b, const BbsTable& table) {
  return a.type == b.type && (a.type != ToUnderlying(efi::BbsDeviceType::HardDisk) ||
                              StartsWithUsbDevice(a, table) == StartsWithUsbDevice(b, table));
}

}  // namespace

void MarkDisabledOrderSlots(VariableIndex order) {
  if (order == var::kLegacyDevOrder)
    MarkDisabledLegacyDevices();
  else
    MarkDisabledOptions(ListOf(order));
}

Status SaveOrder(VariableIndex order) {
  // Without the tables, every option would look deleted.
  if (!gLoadOptionsEnumerated) return Status::Success;
  return order == var::kLegacyDevOrder ? SaveLegacyDeviceOrder() : SaveOptionOrder(ListOf(order));
}

Bytes ReadLegacyDevOrder(ByteSpan default_image) {
  const auto table = GetBbsTable();
  const Bytes current_image = ReadVariable(kLegacyDevOrderVariable).value_or({});
  const auto defaults = ParseLegacyDevOrder(default_image);
  const auto current = ParseLegacyDevOrder(current_image);
  if (!table || !defaults || !current || current_image.size() != default_image.size()) return {};

  ByteWriter out;
  for (const LegacyDevOrderGroup& group : *current) {
    const auto match =
        std::ranges::find_if(*defaults, [&](const auto& other) { return IsSameGroup(group, other, *table); });
    if (match != defaults->end()) WriteLegacyGroup(out, *match);
  }
  // Defaults made for other devices must not cost a group that exists.
  return out.size() == current_image.size() ? out.Take() : current_image;
}

std::optional<uint16_t> GetSelectedBootOptionNumber() {
  const auto is_selected = [](const LoadOptionRecord& option) { return &option == gCurrentLegacyOption; };
  if (std::ranges::none_of(gBootOptions, is_selected)) return std::nullopt;
  return gCurrentLegacyOption->number;
}

}  // namespace foyer
