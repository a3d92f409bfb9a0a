#pragma once

#include <optional>

#include "engine/graphics_screen.h"
#include "engine/text_ui/saved_screen.h"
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

struct CapturedPostScreen {
  std::optional<ScreenSnapshot> logo;
  SavedScreen text;
};

// Saves the POST screen before a prompt takes it over.
CapturedPostScreen CaptureGraphicsScreen();

// Brings it back: the logo if that was shown, else the text console with its messages.
void RestoreGraphicsScreen(const CapturedPostScreen& captured);

}  // namespace foyer
