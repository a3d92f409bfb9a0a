#pragma once

#include <optional>

#include "engine/graphics_screen.h"
#include "platform/uefi/pool.h"

namespace foyer {

// All pixels of the graphics screen.
struct ScreenSnapshot {
  Resolution size;
  PoolBuffer pixels;
};

// None without a display, or without the memory.
std::optional<ScreenSnapshot> TakeScreenSnapshot();

// Shows a snapshot again, at its own resolution.
void ShowScreenSnapshot(const ScreenSnapshot& snapshot);

// Saves the logo screen before a prompt takes it over; none when the logo is not shown.
std::optional<ScreenSnapshot> CaptureGraphicsScreen();

// Brings the POST screen back after a prompt: the captured logo, or else the text console with its messages.
void RestoreGraphicsScreen(const std::optional<ScreenSnapshot>& logo);

}  // namespace foyer
