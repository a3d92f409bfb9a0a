#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/gfx/geometry.h"

namespace foyer {

// The parts of the screen that must be drawn again, as a short list of rectangles.
class DirtyRegion {
 public:
  static constexpr size_t kCapacity = 40;

  DirtyRegion() = default;
  explicit DirtyRegion(const gfx::Rect& screen) : screen_(screen) {}

  // Rectangles that overlap become their union, and one too many makes the whole screen dirty.
  // False when the area misses the screen.
  bool Add(const gfx::Rect& area);
  void Clear() { count_ = 0; }

  std::span<const gfx::Rect> rects() const { return std::span(rects_).first(count_); }

 private:
  gfx::Rect screen_;
  std::array<gfx::Rect, kCapacity> rects_;
  size_t count_ = 0;
};

}  // namespace foyer
