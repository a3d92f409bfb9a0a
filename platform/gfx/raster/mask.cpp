#include "platform/gfx/raster/mask.h"

#include "platform/gfx/raster/outline.h"

namespace gfx {
namespace {

uint8_t Unite(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + MultiplyAlpha(b, kOpaque - a)); }

// Averages each value with the `radius` on either side, counting those beyond a row's ends as 0, and writes
// the rows as columns. Two calls thus blur both ways, and both read in the order of memory.
void BlurRowsIntoColumns(const uint8_t* source, uint8_t* target, int width, int height, int radius) {
  constexpr int kShift = 16;
  const uint32_t weight = (1u << kShift) / static_cast<uint32_t>(2 * radius + 1);
  for (int y = 0; y < height; ++y, source += width) {
    uint32_t sum = 0;
    for (int x = 0; x < std::min(radius, width); ++x) sum += source[x];
    uint8_t* out = target + y;
    for (int x = 0; x < width; ++x) {
      if (x + radius < width) sum += source[x + radius];
      out[ptrdiff_t{x} * height] = static_cast<uint8_t>((sum * weight + (1u << (kShift - 1))) >> kShift);
      if (x >= radius) sum -= source[x - radius];
    }
  }
}

uint8_t ApplyStyle(BlurStyle style, uint8_t sharp, uint8_t soft) {
  switch (style) {
    case BlurStyle::Solid:
      return Unite(sharp, soft);
    case BlurStyle::Outer:
      return MultiplyAlpha(soft, kOpaque - sharp);
    case BlurStyle::Inner:
      return MultiplyAlpha(soft, sharp);
    default:
      return soft;
  }
}

}  // namespace

Mask::Mask(const Rect& bounds) {
  if (bounds.empty()) return;
  bounds_ = bounds;
  coverage_.resize(static_cast<size_t>(bounds.width()) * static_cast<size_t>(bounds.height()));
}

void Mask::Add(const Outline& outline) {
  outline.Rasterize(bounds_, [this](int x, int y, int count, uint8_t coverage) {
    uint8_t* const run = at(x, y);
    if (coverage == kOpaque) {
      std::fill_n(run, count, kOpaque);
    } else {
      for (int i = 0; i < count; ++i) run[i] = Unite(run[i], coverage);
    }
  });
}

void Mask::Add(const Mask& other, Point offset) {
  const Rect area = bounds_.Intersection(other.bounds_.Translated(offset.x, offset.y));
  for (int y = area.top; y < area.bottom; ++y) {
    const uint8_t* const source = other.at(area.left - offset.x, y - offset.y);
    uint8_t* const target = at(area.left, y);
    for (int i = 0; i < area.width(); ++i) target[i] = Unite(target[i], source[i]);
  }
}

void Mask::Intersect(const Mask& other) {
  for (int y = bounds_.top; y < bounds_.bottom; ++y) {
    const uint8_t* const source = other.at(bounds_.left, y);
    uint8_t* const target = at(bounds_.left, y);
    for (int i = 0; i < bounds_.width(); ++i) target[i] = MultiplyAlpha(target[i], source[i]);
  }
}

Mask Mask::Blurred(const Blur& blur) const {
  if (bounds_.empty()) return {};
  Mask soft(bounds_.Inflated(blur.radius));
  for (int y = bounds_.top; y < bounds_.bottom; ++y) {
    std::copy_n(at(bounds_.left, y), bounds_.width(), soft.at(bounds_.left, y));
  }
  const std::vector<uint8_t> sharp =
      blur.style == BlurStyle::Normal ? std::vector<uint8_t>() : soft.coverage_;

  // Two box blurs in a row fall off smoothly enough to pass for a Gaussian one.
  const int width = soft.bounds_.width();
  const int height = soft.bounds_.height();
  std::vector<uint8_t> columns(soft.coverage_.size());
  for (const int radius : {blur.radius - blur.radius / 2, blur.radius / 2}) {
    if (radius == 0) continue;
    BlurRowsIntoColumns(soft.coverage_.data(), columns.data(), width, height, radius);
    BlurRowsIntoColumns(columns.data(), soft.coverage_.data(), height, width, radius);
  }

  for (size_t i = 0; i < sharp.size(); ++i) {
    soft.coverage_[i] = ApplyStyle(blur.style, sharp[i], soft.coverage_[i]);
  }
  return soft;
}

}  // namespace gfx
