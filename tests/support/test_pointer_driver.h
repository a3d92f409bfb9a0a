// Stands for a board's pointer driver, on the host and in the firmware. Its image is a grey pad on which the
// left button leaves green dots.
#pragma once

#include <algorithm>
#include <array>
#include <utility>

#include "platform/gfx/geometry.h"
#include "platform/protocols/pointer_driver.h"

namespace fake::pad {

using namespace foyer;

// GetSize reports this size and FetchImage fills exactly as much, so the two must change together.
inline constexpr int kWidth = 100;
inline constexpr int kHeight = 50;
inline constexpr int kDotSize = 4;
inline constexpr efi::BltPixel kGround = 0x606060;
inline constexpr efi::BltPixel kDot = 0x00FF00;

// The corner is only stored and handed back. Poll draws at the pointer's own coordinates, wherever
// the pad is.
inline gfx::Point gCorner{200, 300};
inline PointerDriverMode gMode = PointerDriverMode::Normal;
inline bool gStarted = false;
// Both pointers are borrowed, and null until SetInput and SetGraphics are called; until then Poll
// does nothing.
inline PointerInputProtocol* gInput;
inline efi::GraphicsOutputProtocol* gGraphics;

// The lambdas capture nothing, so that they can serve as plain function pointers; what they keep
// is in the globals above. The comma stores a value and then returns the status.
inline PointerDriverProtocol gDriver = {
    .Start = [] { return gStarted = true, Status::Success; },
    .Show = [] { return gDriver.active = 1, Status::Success; },
    .Hide = [] { return gDriver.active = 0, Status::Success; },
    .SetMode = [](PointerDriverMode mode) { return gMode = mode, Status::Success; },
    .GetSize = [](uint32_t* width,
                  uint32_t* height) { return *width = kWidth, *height = kHeight, Status::Success; },
    .SetPosition =
        [](size_t, uint32_t y, uint32_t x) {
          gCorner = {static_cast<int>(x), static_cast<int>(y)};
          return Status::Success;
        },
    .GetPosition = [](size_t, uint32_t* y,
                      uint32_t* x) { return *x = gCorner.x, *y = gCorner.y, Status::Success; },
    .SetInput = [](PointerInputProtocol* input) { return gInput = input, Status::Success; },
    .Stop = [] { return gStarted = false, Status::Success; },
    .SetGraphics = [](efi::GraphicsOutputProtocol* graphics,
                      bool) { return gGraphics = graphics, Status::Success; },
    .FetchImage =
        [](efi::BltPixel** buffer) {
          // Writes into the buffer that the caller provides, which must hold 100 x 50 = 5000
          // pixels.
          return std::fill_n(*buffer, kWidth * kHeight, kGround), Status::Success;
        },
};

// For a timer to call.
inline void Poll() {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t z = 0;
  PointerButton button = PointerButton::None;
  // The null checks come first, as the calls after them go through gInput.
  if (!gInput || !gGraphics || IsError(gInput->GetPosition(gInput, &x, &y, &z)) ||
      IsError(gInput->GetButton(gInput, &button)) || button != PointerButton::Left) {
    return;
  }
  std::array<efi::BltPixel, kDotSize * kDotSize> dot;
  dot.fill(kDot);
  // The pointer is the dot's top left corner: at (300, 200) it covers 300 to 303 across and 200 to
  // 203 down. The last 0 says that the rows of the buffer follow each other without a gap.
  gGraphics->Blt(gGraphics, dot.data(), efi::BltOperation::BufferToVideo, 0, 0, x, y, kDotSize, kDotSize, 0);
}

}  // namespace fake::pad
