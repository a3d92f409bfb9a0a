#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

namespace gfx {

// A block of pixels: rows from top to bottom, with no gap between them.
//
// A bitmap keeps track of where it has been painted and of whether it is opaque, so that clearing or drawing
// a wide label costs only its few letters, and drawing a filled panel is a plain copy.
class Bitmap {
 public:
  static constexpr int kMaxSide = 0x7FFF;

  Bitmap() = default;
  // Transparent. It is empty instead when a side is not 1 to kMaxSide, or when there is no memory for it.
  Bitmap(int width, int height);
  Bitmap(Bitmap&& other) noexcept { *this = std::move(other); }
  Bitmap& operator=(Bitmap&& other) noexcept;

  [[nodiscard]] Bitmap Clone() const;
  // The pixels of `area`, which must lie within the bitmap. Empty when there is no memory.
  [[nodiscard]] Bitmap Copy(const Rect& area) const;
  // The same, for an area that holds all that was painted, which leaves the bitmap transparent. The result is
  // marked opaque when all of its pixels are. With no memory it is empty and the bitmap is left as it was.
  [[nodiscard]] Bitmap Take(const Rect& area);

  bool empty() const { return !pixels_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Rect bounds() const { return {0, 0, width_, height_}; }

  std::span<const Pixel> pixels() const { return {pixels_.get(), Offset(height_)}; }
  const Pixel* row(int y) const { return pixels_.get() + Offset(y); }
  Pixel at(int x, int y) const { return row(y)[x]; }

  // For writing pixels directly. The bitmap then counts as painted all over and as not opaque.
  std::span<Pixel> EditPixels();

  // Every pixel outside this rectangle is transparent.
  const Rect& painted() const { return painted_; }
  // True when every pixel is known to be opaque.
  bool opaque() const { return opaque_; }
  // Promises that every pixel is opaque. It holds until the next Clear or EditPixels.
  void MarkOpaque();

  // Replaces every pixel.
  void Clear(Color color = kTransparent);

 private:
  friend class Canvas;

  // With its pixels left as the allocator gave them.
  static Bitmap Uncleared(int width, int height);

  size_t Offset(int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_); }
  Pixel* mutable_row(int y) { return pixels_.get() + Offset(y); }

  std::unique_ptr<Pixel[]> pixels_;
  int width_ = 0;
  int height_ = 0;
  Rect painted_;
  bool opaque_ = false;
};

}  // namespace gfx
