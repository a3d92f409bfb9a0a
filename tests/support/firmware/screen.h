// The graphics screen, behind Graphics Output on the console-output handle.
#pragma once

#include "platform/uefi/protocols/graphics_output.h"
#include "tests/support/firmware/firmware.h"

namespace fake {

struct Resolution {
  uint32_t width;
  uint32_t height;
};

struct Screen {
  Resolution size;
  std::vector<efi::BltPixel> pixels;
  size_t pixels_sent = 0;  // Counts every pixel that a Blt writes.

  // As 0xRRGGBB.
  uint32_t At(size_t x, size_t y) const { return pixels[y * size.width + x] & 0xFFFFFF; }
};
inline Screen gScreen;

// Replaces the modes on offer, at first 1024 x 768, 800 x 600 and 1920 x 1080, and sets the first of them.
void SetScreenModes(std::vector<Resolution> modes);

void StartScreen();
// Gives the screen's handle a device path: setup looks for the display among the devices.
efi::Status GiveScreenADevicePath();

}  // namespace fake
