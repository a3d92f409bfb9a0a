// How a board's drivers reach into the running setup. It is installed when setup first opens its pages.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

// The working value of one variable. A caller may change the bytes in place; a save stores them.
struct CachedValue {
  uint8_t* data = nullptr;
  uint64_t size = 0;
};

struct SetupDataTables {
  const CachedValue* values;  // By variable number.
  const void* variable_list;  // In the form of the setup data's variable list; good until the next call.
};

struct VendorMessage {
  uint16_t reserved1 = 0;
  StringId title = 0;
  uint32_t reserved2 = 0;
  HiiHandle strings = nullptr;
  StringId message = 0;
};
static_assert(sizeof(VendorMessage) == 24);

// The board's side of the user-profile tool.
enum class ProfileMode : uint8_t { Apply = 0, Build = 1 };
enum class ProfileResult : int64_t {
  Success = 0,
  Damaged = -1,
  OtherPlatform = -2,
  OtherCpuFamily = -3,
  OtherVersion = -4
};
// Build returns the current settings through `size` and `profile`; Apply is given settings through them.
using UserProfileCallback = ProfileResult (*)(ProfileMode mode, size_t* size, void** profile);

struct VendorVarCacheProtocol {
  static constexpr Guid kGuid = "451175CF-377B-4BBC-B0C3-F592C4920871"_guid;
  // An event group, signalled at each start of setup once the protocol is there.
  static constexpr Guid kReadyGroup = "56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid;
  static constexpr uint8_t kBoxFailed = 255;

  Status (*GetSetupDataTables)(SetupDataTables* tables);
  // Stores a variable, and reads it back into the working values.
  Status (*SetSetupVariable)(uint32_t number, const void* data, size_t size);
  // The working value itself, not a copy; null when there is none.
  void* (*GetSetupVariable)(uint32_t number, size_t* size);
  // `type` is a MessageBoxType. Returns the button, or kBoxFailed.
  uint8_t (*ShowMessageBox)(const VendorMessage* message, uint8_t type);
  // The working value again, by exact name. NotFound leaves the outputs alone.
  Status (*FindCachedVariable)(const char16_t* name, const Guid* guid, void** data, size_t* size);
  // 1 or 2 while an edit box treats '+' or '-' as Enter, else 0.
  uint64_t (*GetEditKeyFlags)();
  Status (*Reserved)();
  // Asks for one line of text. The buffer has room for `max_length` characters and a NUL. Returns null.
  void* (*ShowTextInputBox)(HiiHandle strings, StringId title, StringId prompt, char16_t* buffer,
                            size_t max_length);
  // Returns when the user leaves the tool; LoadError, after telling the user, when there is no USB drive.
  Status (*LaunchProfileTool)(UserProfileCallback callback);
  // Loads the standard defaults without asking.
  void (*LoadDefaults)();
};
static_assert(sizeof(VendorVarCacheProtocol) == 10 * sizeof(void*));

}  // namespace foyer
