// The board's pointer-input protocol.
#pragma once

#include <functional>

#include "platform/gfx/geometry.h"
#include "platform/protocols/pointer_input.h"
#include "tests/support/firmware/firmware.h"

namespace fake {

struct Pointer {
  gfx::Point position;
  PointerButton button = PointerButton::None;
  bool busy = false;

  // As setup has set them.
  gfx::Rect range;
  PointerMode mode = PointerMode::Off;

  // Runs whenever setup is about to read the pointer, which every round of its loops does.
  std::function<void()> on_update;
};
inline Pointer gPointer;

// There is none until a test asks for it. Later calls do nothing.
void InstallPointer();

}  // namespace fake
