// Both versions of the text input protocol.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

enum class ScanCode : uint16_t {
  None,
  Up,
  Down,
  Right,
  Left,
  Home,
  End,
  Insert,
  Delete,
  PageUp,
  PageDown,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Escape,
};
static_assert(ScanCode::Escape == ScanCode{0x17});

struct InputKey {
  ScanCode scan_code;
  char16_t character;
};

enum class ShiftState : uint32_t {
  RightShift = 0x001,
  LeftShift = 0x002,
  RightControl = 0x004,
  LeftControl = 0x008,
  RightAlt = 0x010,
  LeftAlt = 0x020,
  RightLogo = 0x040,
  LeftLogo = 0x080,
  Menu = 0x100,
  SysReq = 0x200,
  Valid = 0x80000000,
};

enum class ToggleState : uint8_t {
  ScrollLock = 0x01,
  NumLock = 0x02,
  CapsLock = 0x04,
  Exposed = 0x40,
  Valid = 0x80
};

struct KeyData {
  InputKey key;
  Flags<ShiftState> shift_state;
  Flags<ToggleState> toggle_state;
};
static_assert(sizeof(KeyData) == 12);

struct SimpleTextInputProtocol {
  static constexpr Guid kGuid = "387477C1-69C7-11D2-8E39-00A0C969723B"_guid;
  using Self = SimpleTextInputProtocol;

  Status (*Reset)(Self*, bool extended_verification);
  Status (*ReadKeyStroke)(Self*, InputKey* key);
  Event wait_for_key;
};

struct SimpleTextInputExProtocol {
  static constexpr Guid kGuid = "DD9E7534-7762-4698-8C14-F58517A625AA"_guid;
  using Self = SimpleTextInputExProtocol;

  Status (*Reset)(Self*, bool extended_verification);
  Status (*ReadKeyStrokeEx)(Self*, KeyData* key);
  Event wait_for_key;
  Status (*SetState)(Self*, const Flags<ToggleState>* state);
  Status (*RegisterKeyNotify)(Self*, const KeyData* key, Status (*notify)(KeyData*), void** registration);
  Status (*UnregisterKeyNotify)(Self*, void* registration);
};
static_assert(sizeof(SimpleTextInputExProtocol) == 48);

}  // namespace efi
