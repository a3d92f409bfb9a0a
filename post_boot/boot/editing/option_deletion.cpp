#include "post_boot/boot/editing/option_deletion.h"

#include <algorithm>

#include "engine/message_box.h"
#include "engine/state.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/question_values.h"
#include "engine/values/setup_variables.h"
#include "platform/base/scope.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "post_boot/boot/legacy/groups.h"
#include "post_boot/boot/menu_items.h"
#include "post_boot/boot/option_tables.h"
#include "strings/boot.h"

namespace foyer {
namespace {

struct Deletion {
  OptionTable* table;
  ptrdiff_t position;
  LoadOptionRecord option;
};

// Not yet saved, oldest first.
std::vector<Deletion> gDeletions;

// Records move when a table changes.
auto KeepCurrentLegacyOption() {
  const auto number = gCurrentLegacyOption ? std::optional(gCurrentLegacyOption->number) : std::nullopt;
  return ScopeExit([number] { gCurrentLegacyOption = number ? FindBootOption(*number) : nullptr; });
}

Status RemoveOption(OptionTable& table, VariableIndex order_variable, uint16_t disabled, uint16_t number) {
  const auto option = std::ranges::find(table, number, &LoadOptionRecord::number);
  const Bytes working = GetCachedVariableCopy(order_variable);
  if (option == table.end() || working.empty()) return Status::NotFound;

  OptionOrder order = ParseOrder(working);
  order.resize(std::min(order.size(), table.size()));
  // A disabled option is not listed, but holds one of the disabled slots.
  const auto slot = std::ranges::find(order, Lists(order, number) ? number : disabled);
  if (slot != order.end()) order.erase(slot);
  gWorkingValues.Set(order_variable, BytesOfElements(order));

  const auto keep_current = KeepCurrentLegacyOption();
  gDeletions.push_back({&table, option - table.begin(), std::move(*option)});
  table.erase(option);
  return Status::Success;
}

Status WriteCount(VariableIndex variable, size_t count) {
  return WriteQuestionValue(variable, 0, BytesOf(static_cast<uint16_t>(count)));
}

Status ShowSuccess(StringId message) { return ShowNotice(OwnText(str::kDeletionSuccess), OwnText(message)); }

}  // namespace

Status DeleteBootOption(uint16_t number) {
  const LoadOptionRecord* option = FindBootOption(number);
  if (!LocateProtocol<PostServicesProtocol>() || !option) return Status::NotFound;
  if (option->IsLegacy()) return Status::Unsupported;

  Status status = RemoveOption(gBootOptions, var::kBootOrder, gBootDisabledMarker, number);
  if (IsError(status)) return status;
  WriteCount(var::kBootManager, gBootOptions.size());
  status = WriteCount(var::kBootNowCount, CountBootMenuItems());
  return IsError(status) ? status : ShowSuccess(str::kBootOptionDeleted);
}

Status DeleteDriverOption(uint16_t number) {
  if (!LocateProtocol<PostServicesProtocol>()) return Status::NotFound;

  Status status = RemoveOption(gDriverOptions, var::kDriverOrder, gDriverDisabledMarker, number);
  if (IsError(status)) return status;
  status = WriteCount(var::kDriverManager, gDriverOptions.size());
  return IsError(status) ? status : ShowSuccess(str::kDriverDeleted);
}

void CommitOptionDeletions() {
  if (gDeletions.empty()) return;
  for (const Deletion& deletion : std::exchange(gDeletions, {})) {
    const std::u16string& name = deletion.option.variable_name;
    if (const Status status = DeleteVariable({name.c_str(), efi::kGlobalVariableGuid}); IsError(status))
      Log("%s was not deleted: %r", name, status);
  }
  PublishCount(kBootManagerVariable, gBootOptions.size());
  PublishCount(kBootNowCountVariable, CountBootMenuItems());
  PublishCount(kDriverManagerVariable, gDriverOptions.size());
}

void RevertOptionDeletions() {
  if (gDeletions.empty()) return;
  const auto keep_current = KeepCurrentLegacyOption();
  for (; !gDeletions.empty(); gDeletions.pop_back()) {
    auto& [table, position, option] = gDeletions.back();
    table->insert(table->begin() + position, std::move(option));
  }
  // The orders were loaded without these options, so a disabled one among them looks enabled.
  LoadVariableCache();
}

}  // namespace foyer
