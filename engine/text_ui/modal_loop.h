#pragma once

#include "engine/text_ui/input_action.h"
#include "engine/text_ui/popups/ui_control.h"
#include "platform/base/scope.h"

namespace foyer {

// True while a dialog waits for the user. The keys are then the dialog's, and the hot-key poll keeps off
// them.
inline bool gDialogOwnsKeyboard = false;

// What any dialog needs in order to wait. It may be running inside a notification, where no event can be
// waited on and no keyboard timer fires, so the task priority is lowered for the time.
class [[nodiscard]] KeyboardClaim {
 private:
  ScopedValue<bool> owns_keyboard_{gDialogOwnsKeyboard, true};
  ApplicationTpl priority_;
};

class ModalLoop {
 public:
  // Keeps the control on the screen until a key is pressed.
  KeyRecord NextKey(UiControl& control);

 private:
  KeyboardClaim claim_;
  InputAction input_;
};

}  // namespace foyer
