// An optional driver with an image of its own that answers the pointer, such as a keyboard to click on.
// Setup lends it a graphics device to draw that image with, and a pointer to read while it is over the image.
#pragma once

#include "platform/protocols/pointer_input.h"
#include "platform/uefi/protocols/graphics_output.h"

namespace foyer {

// What the image is wanted for.
enum class PointerDriverMode : uint32_t { Normal = 0, Digits = 1, Text = 3 };

// Unlike those of most protocols, these members do not take the interface as an argument.
struct PointerDriverProtocol {
  static constexpr Guid kGuid = "96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3"_guid;

  // Called once the driver has been given both its input and its graphics.
  Status (*Start)();
  void* reserved1[2];
  Status (*Show)();
  Status (*Hide)();
  void* reserved2[2];
  Status (*SetMode)(PointerDriverMode mode);
  Status (*GetSize)(uint32_t* width, uint32_t* height);
  // Of the image's top left corner on the screen. The first argument of both is 0.
  Status (*SetPosition)(size_t, uint32_t y, uint32_t x);
  Status (*GetPosition)(size_t, uint32_t* y, uint32_t* x);
  // Null while the pointer is not over the image.
  Status (*SetInput)(PointerInputProtocol* input);
  // Not 0 while the image is shown.
  uint8_t active;
  // Called before the graphics are withdrawn.
  Status (*Stop)();
  // Null and false withdraw them.
  Status (*SetGraphics)(efi::GraphicsOutputProtocol* graphics, bool lent);
  void* reserved3;
  // Fills the caller's buffer, of the image's size, with its rows from the top.
  Status (*FetchImage)(efi::BltPixel** buffer);
};
static_assert(offsetof(PointerDriverProtocol, Show) == 0x18);
static_assert(offsetof(PointerDriverProtocol, SetMode) == 0x38);
static_assert(offsetof(PointerDriverProtocol, active) == 0x60);
static_assert(offsetof(PointerDriverProtocol, SetGraphics) == 0x70);
static_assert(offsetof(PointerDriverProtocol, FetchImage) == 0x80);

}  // namespace foyer
