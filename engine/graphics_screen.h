// The graphics screen, as the POST screen and the text dialogs share it with the console.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/uefi/protocols/graphics_output.h"

namespace foyer {

struct Resolution {
  size_t width = 0;
  size_t height = 0;

  bool operator==(const Resolution&) const = default;
};

// Null while there is no display.
inline efi::GraphicsOutputProtocol* gGraphicsOutput = nullptr;

// The first handle that is a display itself and not a multiplexer of displays; null when there is none.
efi::Handle FindDisplayHandle();

// Sets gGraphicsOutput, and returns whether there is one.
bool LocateGraphicsOutput();

std::optional<Resolution> GetGraphicsResolution();

// None when the display cannot describe the mode.
std::optional<Resolution> GetModeResolution(efi::GraphicsOutputProtocol& display, uint32_t mode);

// Sets the mode whose resolution is nearest to the wanted one; of two as near, the later.
void SetGraphicsModeNearest(Resolution wanted);

// Fills the screen with black.
void ClearGraphicsScreen();

}  // namespace foyer
