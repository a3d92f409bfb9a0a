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
  // What the screen shows now. Empty when there is no memory or no screen.
  gfx::Bitmap CopyScreen() const;

  // Copies parts of a bitmap whose top left corner lies at `origin` on the screen to their places there.
  void BlitRects(std::span<const gfx::Rect> rects, const gfx::Bitmap& pixels, gfx::Point origin = {});

 private:
  efi::GraphicsOutputProtocol* output_ = nullptr;
  gfx::Bitmap saved_;
};

CFrameBuffer& GetFrameBuffer();

}  // namespace foyer
