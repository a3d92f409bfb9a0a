#include "post_boot/post/key_option.h"

namespace foyer {
namespace {

using efi::ShiftState;

constexpr unsigned kKeyCountShift = 30;
// The keys follow the option number at the next multiple of four, where an unpacked structure has them.
constexpr size_t kKeysOffset = 12;

struct Modifier {
  uint32_t key_data_bit;
  Flags<ShiftState> keys;
};
constexpr Modifier kModifiers[] = {
    {1 << 8, {ShiftState::RightShift, ShiftState::LeftShift}},
    {1 << 9, {ShiftState::RightControl, ShiftState::LeftControl}},
    {1 << 10, {ShiftState::RightAlt, ShiftState::LeftAlt}},
    {1 << 11, {ShiftState::RightLogo, ShiftState::LeftLogo}},
    {1 << 12, ShiftState::Menu},
    {1 << 13, ShiftState::SysReq},
};

}  // namespace

std::optional<BootHotKeyEntry> ParseKeyOption(ByteReader in) {
  BootHotKeyEntry entry;
  const uint32_t key_data = in.U32();
  entry.boot_option_crc = in.U32();
  entry.boot_option = in.U16();

  entry.key.shift_state = ShiftState::Valid;
  for (const Modifier& modifier : kModifiers) {
    if (key_data & modifier.key_data_bit) entry.key.shift_state.Set(modifier.keys);
  }
  in.Seek(kKeysOffset);
  for (uint32_t count = key_data >> kKeyCountShift; count > 0; --count) {
    entry.key.scan_code = static_cast<efi::ScanCode>(ToUnderlying(entry.key.scan_code) | in.U16());
    entry.key.character |= in.U16();
  }
  if (!in.ok()) return std::nullopt;
  return entry;
}

}  // namespace foyer
