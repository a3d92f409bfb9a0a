/*
 * Builds, combines, inverts and applies affine maps in single precision. Rotation composes its
 * result from simpler maps by means of the product, whose right-hand factor is applied first.
 */
#include "platform/gfx/transform.h"

#include "platform/gfx/raster/freetype.h"
#include "platform/gfx/raster/rounding.h"

namespace gfx {

Transform Transform::Rotation(float degrees, PointF pivot) {
  // FreeType's fixed-point trigonometry is good to 1/65536, and snaps to exact values at the quarter turns.
  constexpr double kFullTurn = 360;
  constexpr float kOne = 0x10000;
  // Brings the angle into one turn, so that -90 becomes 270. Without this, Round would saturate
  // from 16384 degrees on, where the 16.16 value reaches its limit.
  const double within_turn = degrees - kFullTurn * Floor(degrees / kFullTurn);
  FT_Vector unit;
  FT_Vector_Unit(&unit, Round(within_turn * kOne));
  const float cosine = static_cast<float>(unit.x) / kOne;
  const float sine = static_cast<float>(unit.y) / kOne;
  // Read from right to left: the pivot moves to the origin, the plane turns, and the pivot moves
  // back.
  return Translation(pivot.x, pivot.y) * Transform{.xx = cosine, .xy = -sine, .yx = sine, .yy = cosine} *
         Translation(-pivot.x, -pivot.y);
}

// The offset of `first` passes through this map's matrix as well: scaling by 2 after moving by 3
// gives dx = 2 * 3 = 6, so 1 goes to 8.
Transform Transform::operator*(const Transform& first) const {
  return {.xx = xx * first.xx + xy * first.yx,
          .xy = xx * first.xy + xy * first.yy,
          .yx = yx * first.xx + yy * first.yx,
          .yy = yx * first.xy + yy * first.yy,
          .dx = xx * first.dx + xy * first.dy + dx,
          .dy = yx * first.dx + yy * first.dy + dy};
}

std::optional<Transform> Transform::Inverse() const {
  constexpr float kFlat = 1e-9f;
  const float determinant = xx * yy - xy * yx;
  // Phrased so that a NaN determinant, for which both comparisons are false, also counts as flat.
  if (!(determinant > kFlat || determinant < -kFlat)) return std::nullopt;
  return Transform{.xx = yy / determinant,
                   .xy = -xy / determinant,
                   .yx = -yx / determinant,
                   .yy = xx / determinant,
                   .dx = (xy * dy - yy * dx) / determinant,
                   .dy = (yx * dx - xx * dy) / determinant};
}

// All four corners are needed, as a turn can make any of them the outermost. A 2 by 1 rectangle at
// the origin, turned by 90 degrees, spans -1 to 0 across and 0 to 2 down.
RectF Transform::Map(const RectF& rect) const {
  const PointF a = Map(PointF(rect.left, rect.top));
  const PointF b = Map(PointF(rect.right, rect.top));
  const PointF c = Map(PointF(rect.right, rect.bottom));
  const PointF d = Map(PointF(rect.left, rect.bottom));
  return {std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}), std::max({a.x, b.x, c.x, d.x}),
          std::max({a.y, b.y, c.y, d.y})};
}

}  // namespace gfx
