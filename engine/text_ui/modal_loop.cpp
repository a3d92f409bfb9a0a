#include "engine/text_ui/modal_loop.h"

#include "engine/text_ui/console_output.h"

namespace foyer {

KeyRecord ModalLoop::NextKey(UiControl& control) {
  // Drawing on every round repairs what a notification has printed over the control. It costs the console
  // nothing when there is no such damage.
  while (true) {
    control.Draw();
    FlushScreenLines();
    if (const auto key = input_.Read().key) return *key;
  }
}

}  // namespace foyer
