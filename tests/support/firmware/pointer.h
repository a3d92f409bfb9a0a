// The board's pointer-input protocol.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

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

  // The calls that hand the pointer over to a boot and take it back, in order: "Reset", "Suspend", "Stop",
  // "Resume".
  std::vector<std::string_view> hand_overs;

  // Runs whenever setup is about to read the pointer, which every round of its loops does.
  std::function<void()> on_update;
};
inline Pointer gPointer;

// There is none until a test asks for it. Later calls do nothing.
void InstallPointer();

}  // namespace fake
