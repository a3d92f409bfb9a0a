#include "post_boot/boot/option_tables.h"

#include <algorithm>

#include "engine/state.h"
#include "engine/strings/collation.h"
#include "engine/values/setup_variables.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/uefi/log.h"
#include "post_boot/boot/disks/disk.h"
#include "post_boot/boot/legacy/groups.h"
#include "post_boot/boot/menu_items.h"
#include "post_boot/post/hot_keys.h"
#include "post_boot/post/post_state.h"

namespace foyer {
namespace {

constexpr size_t kNumberDigits = 4;
constexpr uint16_t kHighestMarker = 0xFFFF;

LoadOptionRecord* Find(OptionTable& table, uint16_t number) {
  const auto found = std::ranges::find(table, number, &LoadOptionRecord::number);
  return found == table.end() ? nullptr : &*found;
}

// The number of a name that is the prefix and four hexadecimal digits, in either case.
std::optional<uint16_t> MatchName(efi::UnicodeCollationProtocol& collation, const std::u16string& name,
                                  std::u16string_view prefix) {
  if (name.size() != prefix.size() + kNumberDigits) return std::nullopt;
  const std::u16string pattern = Format(u"%s[0-9a-f][0-9a-f][0-9a-f][0-9a-f]", prefix);
  if (!collation.MetaiMatch(&collation, name.c_str(), pattern.c_str())) return std::nullopt;
  return ParseUnsigned(std::u16string_view(name).substr(prefix.size()), Radix::Hexadecimal);
}

void ReadOption(OptionTable& table, const std::u16string& name, uint16_t number) {
  const auto data = ReadVariable({name.c_str(), efi::kGlobalVariableGuid});
  if (!data) return;
  auto option = ParseLoadOption(*data);
  if (!option) return Log("%s is malformed and was skipped", name);
  if (Find(table, number)) return Log("%s repeats the number of another option and was skipped", name);
  option->number = number;
  option->variable_name = name;
  table.push_back(std::move(*option));
}

void ReadAllOptions(efi::UnicodeCollationProtocol& collation) {
  for (const std::u16string& name : ListVariables(efi::kGlobalVariableGuid)) {
    if (const auto boot = MatchName(collation, name, u"boot")) {
      ReadOption(gBootOptions, name, *boot);
    } else if (const auto driver = MatchName(collation, name, u"Driver")) {
      ReadOption(gDriverOptions, name, *driver);
    } else if (MatchName(collation, name, u"Key")) {
      LoadBootOptionHotKey(name);
    }
  }
}

Status ReadFirstBootOption() {
  const OptionOrder order = ParseOrder(GetVariableFromCacheOrStore(var::kBootOrder));
  if (order.empty()) return Status::NotFound;
  ReadOption(gBootOptions, Format(u"Boot%04X", order.front()), order.front());
  return Status::Success;
}

void AppendSizeSuffix(LoadOptionRecord& option) {
  if (const auto suffix = GetOptionSizeSuffix(option.device_path))
    option.name = std::u16string(TrimTrailingBlanks(option.name)) + *suffix;
}

uint16_t FindUnusedMarker(OptionTable& table) {
  uint16_t marker = kHighestMarker;
  while (marker > 0 && Find(table, marker)) --marker;
  return marker;
}

void RepairOrder(OptionTable& table, const VariableName& variable) {
  OptionOrder order;
  const auto append = [&order](const LoadOptionRecord& option) {
    if (!Lists(order, option.number)) order.push_back(option.number);
  };
  for (const uint16_t number : ReadStoredOrder(variable)) {
    if (const LoadOptionRecord* option = Find(table, number); option && option->active()) append(*option);
  }
  for (const LoadOptionRecord& option : table) {
    if (option.active()) append(option);
  }
  std::ranges::for_each(table, append);
  WriteStoredOrder(variable, order);
}

}  // namespace

Status EnumerateLoadOptions() {
  gLoadOptionsEnumerated = false;
  gCurrentLegacyOption = nullptr;
  gBootOptions.clear();
  gDriverOptions.clear();
  gBootDisabledMarker = gDriverDisabledMarker = kHighestMarker;
  ClearBootOptionHotKeys();

  efi::UnicodeCollationProtocol* collation = LocateUnicodeCollation();
  if (!collation) return Status::NotFound;

  const bool fast_boot = ReadBootFlowVariable() == BootFlowCondition::FastBoot;
  if (!fast_boot) {
    ReadAllOptions(*collation);
  } else if (const Status status = ReadFirstBootOption(); IsError(status)) {
    return status;
  }
  std::ranges::for_each(gBootOptions, AppendSizeSuffix);
  gBootDisabledMarker = FindUnusedMarker(gBootOptions);
  gDriverDisabledMarker = FindUnusedMarker(gDriverOptions);
  if (fast_boot) return Status::Success;

  gLoadOptionsEnumerated = true;
  RebuildBootOrder();
  RebuildDriverOrder();
  return Status::Success;
}

LoadOptionRecord* FindBootOption(uint16_t number) { return Find(gBootOptions, number); }

std::u16string GetBootOptionName(const LoadOptionRecord& option) {
  return option.IsLegacy() ? GetLegacyGroupText(option).value_or(option.name) : option.name;
}

bool IsBootOptionDisabled(const LoadOptionRecord& option, DisabledBy test) {
  return test == DisabledBy::Attribute ? !option.active() : !Lists(GetWorkingBootOrder(), option.number);
}

OptionOrder GetWorkingBootOrder() {
  OptionOrder order = ParseOrder(GetVariableFromCacheOrStore(var::kBootOrder));
  order.resize(std::min(order.size(), gBootOptions.size()));
  return order;
}

void RebuildBootOrder() {
  RepairOrder(gBootOptions, kBootOrderVariable);
  BuildLegacyBootGroups();
  RefreshCachedVariable(var::kBootOrder);
  RefreshCachedVariable(var::kLegacyDevOrder);
  PublishCount(kBootManagerVariable, gBootOptions.size());
  PublishCount(kBootNowCountVariable, CountBootMenuItems());
}

void RebuildDriverOrder() {
  RepairOrder(gDriverOptions, kDriverOrderVariable);
  PublishCount(kDriverManagerVariable, gDriverOptions.size());
  RefreshCachedVariable(var::kDriverOrder);
}

}  // namespace foyer
