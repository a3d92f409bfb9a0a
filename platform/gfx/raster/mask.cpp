#include "platform/gfx/raster/mask.h"

#include <algorithm>
#include <vector>

#include "platform/gfx/raster/outline.h"
#include "platform/gfx/raster/pixel_rows.h"

namespace gfx {
namespace {

uint8_t Unite(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + MultiplyAlpha(b, kOpaque - a)); }

// Of a sum of `2 * radius + 1` values, the average is the sum times this / 65536.
uint16_t WeightOf(int radius) { return static_cast<uint16_t>(0x10000 / (2 * radius + 1)); }

// Both average each value with the `radius` on either side, counting those beyond the ends as 0, and work a
// row at a time in the order of memory.
void BlurRows(const uint8_t* source, uint8_t* target, int width, int height, int radius) {
  std::vector<uint8_t> padded(static_cast<size_t>(width) + 2 * static_cast<size_t>(radius));
  for (int y = 0; y < height; ++y, source += width, target += width) {
    std::copy_n(source, width, padded.begin() + radius);
    AverageCoverageRow(target, padded.data(), 1, 2 * radius + 1, WeightOf(radius), width);
  }
}

void BlurColumns(const uint8_t* source, uint8_t* target, int width, int height, int radius) {
  for (int y = 0; y < height; ++y, target += width) {
    const int top = std::max(y - radius, 0);
    const int bottom = std::min(y + radius, height - 1);
    AverageCoverageRow(target, source + ptrdiff_t{top} * width, width, bottom - top + 1, WeightOf(radius),
                       width);
  }
}

// Lays the sharp shape and its softened one together, as the style says.
void ApplyStyle(BlurStyle style, const std::vector<uint8_t>& sharp, std::vector<uint8_t>& soft) {
  const int count = static_cast<int>(soft.size());
  switch (style) {
    case BlurStyle::Solid:  // the Unite of the two
      ScaleCoverageRow(soft.data(), sharp.data(), true, count);
      for (size_t i = 0; i < soft.size(); ++i) soft[i] = static_cast<uint8_t>(soft[i] + sharp[i]);
      return;
    case BlurStyle::Outer:
      return ScaleCoverageRow(soft.data(), sharp.data(), true, count);
    case BlurStyle::Inner:
      return ScaleCoverageRow(soft.data(), sharp.data(), false, count);
    case BlurStyle::Normal:
      return;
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

Mask Mask::Blurred(const Blur& wanted) const {
  if (bounds_.empty()) return {};
  const Blur blur{std::clamp(wanted.radius, 0, kMaxBlurRadius), wanted.style};
  Mask soft(bounds_.Inflated(blur.radius));
  for (int y = bounds_.top; y < bounds_.bottom; ++y) {
    std::copy_n(at(bounds_.left, y), bounds_.width(), soft.at(bounds_.left, y));
  }
  const std::vector<uint8_t> sharp =
      blur.style == BlurStyle::Normal ? std::vector<uint8_t>() : soft.coverage_;

  // Two box blurs in a row fall off smoothly enough to pass for a Gaussian one.
  const int width = soft.bounds_.width();
  const int height = soft.bounds_.height();
  std::vector<uint8_t> across(soft.coverage_.size());
  for (const int radius : {blur.radius - blur.radius / 2, blur.radius / 2}) {
    if (radius == 0) continue;
    BlurRows(soft.coverage_.data(), across.data(), width, height, radius);
    BlurColumns(across.data(), soft.coverage_.data(), width, height, radius);
  }

  ApplyStyle(blur.style, sharp, soft.coverage_);
  return soft;
}

}  // namespace gfx
