#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/gfx/paint.h"

namespace gfx {

class Outline;

// The widest blur: with it, the sums of a row's coverages still fit in 16 bits.
inline constexpr int kMaxBlurRadius = 127;

// How much of each pixel of a rectangle a shape covers, from 0 to 255.
class Mask {
 public:
  Mask() = default;
  // Nothing is covered yet.
  explicit Mask(const Rect& bounds);

  const Rect& bounds() const { return bounds_; }
  size_t byte_size() const { return coverage_.size(); }

  // The coverage of the pixels from (x, y) rightwards, which must lie within the bounds.
  const uint8_t* at(int x, int y) const { return coverage_.data() + IndexOf(x, y); }
  uint8_t* at(int x, int y) { return coverage_.data() + IndexOf(x, y); }

  // Both add the part of a shape that lies within the bounds.
  void Add(const Outline& outline);
  void Add(const Mask& other, Point offset);

  // Keeps only what `other`, whose bounds must hold this mask's, covers too.
  void Intersect(const Mask& other);

  // The softened shape, larger by the radius on every side. The radius is held to 0 to kMaxBlurRadius.
  Mask Blurred(const Blur& blur) const;

 private:
  ptrdiff_t IndexOf(int x, int y) const {
    return ptrdiff_t{y - bounds_.top} * bounds_.width() + (x - bounds_.left);
  }

  Rect bounds_;
  std::vector<uint8_t> coverage_;
};

}  // namespace gfx
