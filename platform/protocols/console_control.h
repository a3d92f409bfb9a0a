// Says whether the screen belongs to the text console or to graphics, and locks the keyboard.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

enum class ScreenMode : uint32_t { Text, Graphics };

struct ConsoleControlProtocol {
  static constexpr Guid kGuid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;
  using Self = ConsoleControlProtocol;

  // The last two pointers may be null.
  Status (*GetMode)(Self*, ScreenMode* mode, bool* graphics_present, bool* input_locked);
  Status (*SetMode)(Self*, ScreenMode mode);
  // Withholds all keys until the password and Enter are typed.
  Status (*LockStdIn)(Self*, const char16_t* password);
};

}  // namespace foyer
