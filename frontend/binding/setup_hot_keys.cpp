#include "frontend/binding/setup_hot_keys.h"

#include "engine/input/key_map.h"

namespace foyer {
namespace {

using efi::ScanCode;

struct SetupHotKey {
  ScanCode scan_code;
  void (*handler)();
  ShiftState shift_state = {};
};

constexpr SetupHotKey kSetupHotKeyTable[] = {
    {ScanCode::F3, HotKeyMyFavorite},
    {ScanCode::F4, HotKeyLedPopup},
    {ScanCode::F7, HotKeyToggleMode},
    {ScanCode::F8, HotKeyBootMenu},
    {ScanCode::F9, HotKeySearch},
    {ScanCode::F12, HotKeyScreenCapture},
    {ScanCode::F6, HotKeyFanPage},
    {ScanCode::F10, HotKeySaveReview},
    {ScanCode::F2, HotKeyLoadPrevious},
    {ScanCode::F5, HotKeyLoadDefaults},
    {ScanCode::F1, HotKeyGeneralHelp},
    {ScanCode::Escape, HotKeyEscape},
    {ScanCode::F11, [] {}},
};

}  // namespace

void DispatchSetupHotKey(const KeyRecord& key) {
  // A handler may run a dialog, which reads further keys into the caller's record.
  const KeyRecord pressed = key;
  for (const SetupHotKey& row : kSetupHotKeyTable) {
    if (pressed.scan_code == row.scan_code && pressed.character == 0 &&
        CompareKeyShiftState(pressed.shift_state, row.shift_state))
      row.handler();
  }
}

}  // namespace foyer
