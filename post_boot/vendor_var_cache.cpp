#include "post_boot/vendor_var_cache.h"

#include "engine/message_box.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/setup_actions.h"
#include "engine/values/setup_variables.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocol.h"
#include "post_boot/edit_key_flags.h"
#include "post_boot/upcalls.h"
#include "strings/vendor_services.h"

namespace foyer {
namespace {

static_assert(sizeof(CachedValue) == sizeof(ValueCache::Entry) &&
              offsetof(CachedValue, size) == offsetof(ValueCache::Entry, size));

MutableByteSpan WorkingBytes(VariableIndex index) {
  if (index >= gWorkingValues.size()) return {};
  const ValueCache::Entry& entry = gWorkingValues.entries()[index];
  return {entry.data, entry.size};
}

Status GetSetupDataTables(SetupDataTables* tables) {
  static Bytes variable_list;
  if (!tables) return Status::InvalidParameter;
  variable_list = SerializeVariableList(gVariableList);
  *tables = {reinterpret_cast<const CachedValue*>(gWorkingValues.entries()), variable_list.data()};
  return Status::Success;
}

Status SetVariableSlot(uint32_t number, const void* data, size_t size) {
  if (!data) return Status::InvalidParameter;
  // The caller may hand back the working value, which storing replaces.
  return SetSetupVariable(number, ToBytes({static_cast<const uint8_t*>(data), size}));
}

void* GetVariableSlot(uint32_t number, size_t* size) {
  const MutableByteSpan value = WorkingBytes(number);
  if (size) *size = value.size();
  return value.data();
}

uint8_t ShowVendorMessageBox(const VendorMessage* message, uint8_t type) {
  const auto* services = LocateProtocol<PostServicesProtocol>();
  if (!services || !message) return VendorVarCacheProtocol::kBoxFailed;
  uint8_t button = 0;
  const Status status = services->PostDisplayMessageBox(HiiText(message->strings, message->title).c_str(),
                                                        HiiText(message->strings, message->message).c_str(),
                                                        MessageBoxType{type}, &button);
  return IsError(status) ? VendorVarCacheProtocol::kBoxFailed : button;
}

Status FindVariableSlot(const char16_t* name, const Guid* guid, void** data, size_t* size) {
  if (!name || !guid || !data) return Status::InvalidParameter;
  const auto index = FindVariable(name, *guid);
  if (!index) return Status::NotFound;
  *data = GetVariableSlot(*index, size);
  return Status::Success;
}

void* TextInputSlot(HiiHandle strings, StringId title, StringId prompt, char16_t* buffer, size_t max_length) {
  if (buffer) ShowTextInputBox(strings, title, prompt, buffer, max_length);
  return nullptr;
}

VendorVarCacheProtocol gVendorVarCache = {
    .GetSetupDataTables = GetSetupDataTables,
    .SetSetupVariable = SetVariableSlot,
    .GetSetupVariable = GetVariableSlot,
    .ShowMessageBox = ShowVendorMessageBox,
    .FindCachedVariable = FindVariableSlot,
    .GetEditKeyFlags = [] { return gEditKeyFlags; },
    .Reserved = [] { return Status::Success; },
    .ShowTextInputBox = TextInputSlot,
    .LaunchProfileTool = LaunchProfileTool,
    .LoadDefaults = [] { LoadDefaults(gStdDefaults); },
};

}  // namespace

void InstallVendorVarCacheProtocol() {
  efi::Handle image = gImageHandle;
  InstallProtocol(image, gVendorVarCache);
  SignalEventGroup(VendorVarCacheProtocol::kReadyGroup);
}

MutableByteSpan FindCachedVariable(const VariableName& variable) {
  return WorkingBytes(FindVariable(variable.name, variable.guid).value_or(kNoVariable));
}

Status LaunchProfileTool(UserProfileCallback callback) {
  if (IsError(RefreshDriveList())) {
    FreeDriveList();
    ShowNotice(OwnText(str::kProfileToolFailedTitle), OwnText(str::kProfileToolNeedsDrive));
    return Status::LoadError;
  }
  RunUserProfilePage(callback);
  return Status::Success;
}

}  // namespace foyer
