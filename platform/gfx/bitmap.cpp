#include "platform/gfx/bitmap.h"

#include <new>
#include <utility>

#include "platform/gfx/raster/pixel_rows.h"

namespace gfx {

Bitmap::Bitmap(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  pixels_.reset(new (std::nothrow) Pixel[count]);
  if (!pixels_) return;
  width_ = width;
  height_ = height;
  FillRow(pixels_.get(), kTransparent, static_cast<int>(count));
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  pixels_ = std::move(other.pixels_);
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  painted_ = std::exchange(other.painted_, {});
  opaque_ = std::exchange(other.opaque_, false);
  return *this;
}

Bitmap Bitmap::Clone() const {
  Bitmap copy(width_, height_);
  if (copy.empty()) return copy;
  CopyRow(copy.pixels_.get(), pixels_.get(), width_ * height_);
  copy.painted_ = painted_;
  copy.opaque_ = opaque_;
  return copy;
}

std::span<Pixel> Bitmap::EditPixels() {
  painted_ = bounds();
  opaque_ = false;
  return {pixels_.get(), Offset(height_)};
}

void Bitmap::MarkOpaque() {
  painted_ = bounds();
  opaque_ = true;
}

void Bitmap::Clear(Color color) {
  const Pixel pixel = Premultiply(color);
  const Rect area = pixel == kTransparent ? painted_ : bounds();
  for (int y = area.top; y < area.bottom; ++y) FillRow(mutable_row(y) + area.left, pixel, area.width());
  painted_ = pixel == kTransparent ? Rect{} : bounds();
  opaque_ = AlphaOf(pixel) == kOpaque;
}

}  // namespace gfx
