#pragma once

#include <span>
#include <vector>

#include "platform/gfx/paint.h"
#include "platform/gfx/transform.h"

namespace gfx {

// Gives the pixels of a paint, in a bitmap's own coordinates. Only its construction uses floating point.
class Shader {
 public:
  explicit Shader(Color color) : solid_(Premultiply(color)) {}
  Shader(const Paint& paint, const Transform& transform);

  bool is_solid() const { return ramp_.empty(); }
  Pixel solid() const { return solid_; }

  // Fills `pixels` with those from (x, y) rightwards.
  void Shade(int x, int y, std::span<Pixel> pixels) const;

 private:
  // A position along the gradient, 0 at its start and 1 << 32 at its end, as a function of the pixel.
  struct Axis {
    int64_t per_x = 0;
    int64_t per_y = 0;
    int64_t at_origin = 0;

    int64_t At(int x, int y) const { return at_origin + per_x * x + per_y * y; }
  };

  Pixel solid_;
  std::vector<Pixel> ramp_;
  bool radial_ = false;
  Axis along_;
  Axis across_;
};

}  // namespace gfx
