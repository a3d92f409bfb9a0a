#pragma once

#include <span>
#include <vector>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"
#include "platform/uefi/protocols/graphics_output.h"

namespace foyer {

// The pixels of the pointer driver's image: the piece of the screen that the driver believes it draws on.
class DriverImage {
 public:
  // A rectangle of the screen, and the rows in the driver's buffer that go with it.
  struct Block {
    gfx::Rect area;
    efi::BltPixel* first_row;
    size_t stride;  // in pixels
  };

  const gfx::Rect& area() const { return area_; }
  std::span<const gfx::Pixel> pixels() const { return pixels_; }

  // Moves the image. True when its size differs, which leaves it transparent.
  bool Place(const gfx::Rect& area);

  // Both leave out the part of the block that misses the image. What is written becomes opaque.
  void Read(const Block& block) const;
  void Write(const Block& block);

 private:
  // Calls `copy(index of the image's pixel, the buffer's pixel)` for every pixel that the two share.
  template <typename Copy>
  void ForEachPixel(const Block& block, Copy copy) const;

  gfx::Rect area_;
  std::vector<gfx::Pixel> pixels_;
};

}  // namespace foyer
