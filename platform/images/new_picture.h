#pragma once

#include "platform/gfx/bitmap.h"
#include "platform/images/refusal.h"
#include "platform/uefi/result.h"

namespace foyer {

// Twice a 4K screen. A file that claims more is refused before any memory is spent on it.
inline constexpr uint64_t kMaxPicturePixels = 1 << 24;

// Unsupported for an empty or oversized picture.
inline Status CheckPictureSize(uint32_t width, uint32_t height) {
  const uint64_t pixels = uint64_t{width} * height;
  if (pixels == 0) return NotSupported("A picture without pixels");
  if (pixels > kMaxPicturePixels || std::max(width, height) > gfx::Bitmap::kMaxSide) {
    return NotSupported("A picture of %u by %u pixels", width, height);
  }
  return Status::Success;
}

// The bitmap for a picture whose size comes from its file. Unsupported for an empty or oversized picture.
inline Result<gfx::Bitmap> NewPicture(uint32_t width, uint32_t height) {
  if (const Status status = CheckPictureSize(width, height); IsError(status)) return status;
  gfx::Bitmap picture(static_cast<int>(width), static_cast<int>(height));
  if (picture.empty()) return Status::OutOfResources;
  return picture;
}

}  // namespace foyer
