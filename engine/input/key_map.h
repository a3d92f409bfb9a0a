// The standard meaning of keys and clicks. Code that reads input goes through MapKeyToAction and
// MapClickToAction, so that a board can change it.
#pragma once

#include "engine/input/ui_action.h"
#include "platform/protocols/key_code_input.h"

namespace foyer {

using ShiftState = Flags<efi::ShiftState>;

// Whether exactly the wanted modifiers are held. Wanting both the left and the right one of a kind means
// either.
bool CompareKeyShiftState(ShiftState actual, ShiftState wanted);

UiAction MapControlKey(KeyRecord key);
UiAction MapMouseAction(const PointerEventRecord* event);

}  // namespace foyer
