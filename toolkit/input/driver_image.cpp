#include "toolkit/input/driver_image.h"

namespace foyer {

template <typename Copy>
void DriverImage::ForEachPixel(const Block& block, Copy copy) const {
  const gfx::Rect shared = area_.Intersection(block.area);
  for (int y = shared.top; y < shared.bottom; ++y) {
    efi::BltPixel* const row = block.first_row + static_cast<size_t>(y - block.area.top) * block.stride;
    for (int x = shared.left; x < shared.right; ++x) {
      copy(static_cast<size_t>((y - area_.top) * area_.width() + x - area_.left), row[x - block.area.left]);
    }
  }
}

bool DriverImage::Place(const gfx::Rect& area) {
  const bool resized = area.width() != area_.width() || area.height() != area_.height();
  area_ = area;
  if (resized) pixels_.assign(static_cast<size_t>(area.width() * area.height()), gfx::kTransparent);
  return resized;
}

void DriverImage::Read(const Block& block) const {
  ForEachPixel(block, [this](size_t index, efi::BltPixel& pixel) { pixel = pixels_[index]; });
}

void DriverImage::Write(const Block& block) {
  ForEachPixel(block, [this](size_t index, efi::BltPixel pixel) {
    pixels_[index] = gfx::WithAlpha(pixel, gfx::kOpaque);
  });
}

}  // namespace foyer
