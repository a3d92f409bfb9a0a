// The keyboard as setup reads it. A board installs this on the system table's console-input handle.
#pragma once

#include "platform/uefi/protocols/simple_text_input.h"

namespace foyer {

struct KeyRecord {
  efi::ScanCode scan_code = efi::ScanCode::None;
  char16_t character = 0;
  Flags<efi::ShiftState> shift_state;
  Flags<efi::ToggleState> toggle_state;
  uint8_t board_data[11] = {};  // Copied with the record, never read.

  // A report of the modifier keys alone, which counts as no key.
  constexpr bool IsPartial() const {
    return toggle_state.Has(efi::ToggleState::Exposed) && scan_code == efi::ScanCode::None && character == 0;
  }
};
static_assert(sizeof(KeyRecord) == 20);

struct KeyCodeInputProtocol {
  static constexpr Guid kGuid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;
  using Self = KeyCodeInputProtocol;

  Status (*Reset)(Self*, bool extended_verification);
  // NotReady when no key is waiting.
  Status (*ReadKey)(Self*, KeyRecord* key);
  efi::Event wait_for_key;
};

}  // namespace foyer
