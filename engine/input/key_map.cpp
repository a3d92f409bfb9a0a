#include "engine/input/key_map.h"

#include "platform/base/text.h"

namespace foyer {
namespace {

using efi::ScanCode;
using enum efi::ShiftState;

constexpr ShiftState kEitherShift = {LeftShift, RightShift};
constexpr ShiftState kModifierPairs[] = {
    kEitherShift, {LeftControl, RightControl}, {LeftAlt, RightAlt}, {LeftLogo, RightLogo}};

struct KeyBinding {
  UiAction action;
  char16_t character = 0;
  ScanCode scan_code = ScanCode::None;
  ShiftState shift_state = {};
};

constexpr KeyBinding kControlKeyMap[] = {
    {.action = UiAction::Select, .character = u'\r'},
    {.action = UiAction::Tab, .character = u'\t'},
    {.action = UiAction::BackTab, .character = u'\t', .shift_state = kEitherShift},
    {.action = UiAction::Backspace, .character = u'\b'},
    {.action = UiAction::Decrement, .character = u'-'},
    {.action = UiAction::Space, .character = u' '},
    {.action = UiAction::Increment, .character = u'+'},
    {.action = UiAction::Left, .scan_code = ScanCode::Left},
    {.action = UiAction::Right, .scan_code = ScanCode::Right},
    {.action = UiAction::Up, .scan_code = ScanCode::Up},
    {.action = UiAction::Down, .scan_code = ScanCode::Down},
    {.action = UiAction::Escape, .scan_code = ScanCode::Escape},
    {.action = UiAction::PageUp, .scan_code = ScanCode::PageUp},
    {.action = UiAction::PageDown, .scan_code = ScanCode::PageDown},
    {.action = UiAction::ScrollTextUp, .character = u'k'},
    {.action = UiAction::ScrollTextDown, .character = u'm'},
    {.action = UiAction::Home, .scan_code = ScanCode::Home},
    {.action = UiAction::End, .scan_code = ScanCode::End},
};

}  // namespace

bool CompareKeyShiftState(ShiftState actual, ShiftState wanted) {
  actual.Clear(Valid);
  wanted.Clear(Valid);
  for (const ShiftState pair : kModifierPairs) {
    if (!wanted.Has(pair)) continue;
    if (!actual.HasAny(pair)) return false;
    actual.Set(pair);
  }
  return actual == wanted;
}

UiAction MapControlKey(KeyRecord key) {
  for (const KeyBinding& binding : kControlKeyMap) {
    if (key.character == binding.character && key.scan_code == binding.scan_code &&
        CompareKeyShiftState(key.shift_state, binding.shift_state))
      return binding.action;
  }
  if (const char16_t upper = ToUpperAscii(key.character); upper >= u'A' && upper <= u'Z')
    return UiAction::Letter;
  return IsDigit(key.character) ? UiAction::Digit : UiAction::None;
}

UiAction MapMouseAction(const PointerEventRecord* event) {
  switch (event ? event->code : PointerEventCode::None) {
    case PointerEventCode::RightClick:
      return UiAction::Escape;
    case PointerEventCode::Click:
      return UiAction::PointerClick;
    case PointerEventCode::DoubleClick:
      return UiAction::Select;
    case PointerEventCode::Down:
      return UiAction::PointerDown;
    case PointerEventCode::Up:
      return UiAction::PointerUp;
    default:
      return UiAction::None;
  }
}

}  // namespace foyer
