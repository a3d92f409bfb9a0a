#pragma once

#include <optional>

#include "platform/gfx/geometry.h"

namespace gfx {

// An affine map: x' = xx * x + xy * y + dx, y' = yx * x + yy * y + dy.
struct Transform {
  float xx = 1;
  float xy = 0;
  float yx = 0;
  float yy = 1;
  float dx = 0;
  float dy = 0;

  static constexpr Transform Translation(float x, float y) { return {.dx = x, .dy = y}; }
  static constexpr Transform Scaling(float x, float y) { return {.xx = x, .yy = y}; }
  // Clockwise on the screen. Quarter turns are exact.
  static Transform Rotation(float degrees, PointF pivot = {});

  // The map that applies `first`, then this one.
  Transform operator*(const Transform& first) const;
  // None when the map flattens the plane.
  std::optional<Transform> Inverse() const;

  PointF Map(PointF p) const { return {xx * p.x + xy * p.y + dx, yx * p.x + yy * p.y + dy}; }
  // The bounding box of the mapped rectangle.
  RectF Map(const RectF& rect) const;

  bool IsAxisAligned() const { return xy == 0 && yx == 0; }
  bool IsTranslation() const { return IsAxisAligned() && xx == 1 && yy == 1; }
};

}  // namespace gfx
