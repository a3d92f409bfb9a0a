#pragma once

#include <span>

#include "platform/gfx/bitmap.h"
#include "platform/uefi/protocols/graphics_output.h"

namespace foyer {

// The video memory, through the Graphics Output protocol. Without one attached, nothing happens.
class CFrameBuffer {
 public:
  // Takes up a device, or none, and forgets the saved screen.
  void Attach(efi::GraphicsOutputProtocol* output);
  efi::GraphicsOutputProtocol* GetOutput() const { return output_; }
  // Takes up the device that stands for the same screen now, keeping the saved screen.
  void Replace(efi::GraphicsOutputProtocol* output) { output_ = output; }

  // Of the present mode.
  int GetWidth() const;
  int GetHeight() const;

  // Keeps a copy of the whole screen, or none when there is no memory for it.
  void SaveScreen();
  // Puts the copy back, and keeps it.
  void RestoreScreen();

  // Copies parts of a screen-sized bitmap to the same places on the screen.
  void BlitRects(std::span<const gfx::Rect> rects, const gfx::Bitmap& pixels);

 private:
  efi::GraphicsOutputProtocol* output_ = nullptr;
  gfx::Bitmap saved_;
};

CFrameBuffer& GetFrameBuffer();

}  // namespace foyer
