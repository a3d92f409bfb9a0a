#include "platform/gfx/bitmap.h"

#include <new>
#include <utility>

#include "platform/gfx/raster/pixel_rows.h"

namespace gfx {

Bitmap::Bitmap(int width, int height) : Bitmap(Uncleared(width, height)) {
  if (!empty()) FillRow(pixels_.get(), kTransparent, width_ * height_);
}

Bitmap Bitmap::Uncleared(int width, int height) {
  Bitmap bitmap;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return bitmap;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  bitmap.pixels_.reset(new (std::nothrow) Pixel[count]);
  if (!bitmap.pixels_) return bitmap;
  bitmap.width_ = width;
  bitmap.height_ = height;
  return bitmap;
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

Bitmap Bitmap::Copy(const Rect& area) const {
  Bitmap copy = Uncleared(area.width(), area.height());
  if (copy.empty()) return copy;
  for (int y = 0; y < area.height(); ++y)
    CopyRow(copy.mutable_row(y), row(area.top + y) + area.left, area.width());
  copy.painted_ = painted_.Intersection(area).Translated(-area.left, -area.top);
  copy.opaque_ = opaque_;
  return copy;
}

Bitmap Bitmap::Take(const Rect& area) {
  Bitmap taken = Uncleared(area.width(), area.height());
  if (taken.empty()) return taken;
  // Row by row, each cleared as it is read, and its opacity found on the way.
  bool opaque = true;
  for (int y = 0; y < area.height(); ++y) {
    opaque = MoveRow(taken.mutable_row(y), mutable_row(area.top + y) + area.left, area.width()) && opaque;
  }
  taken.painted_ = painted_.Intersection(area).Translated(-area.left, -area.top);
  if (opaque_ || opaque) taken.MarkOpaque();
  painted_ = {};
  opaque_ = false;
  return taken;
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
