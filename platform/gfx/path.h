#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/geometry.h"

namespace gfx {

// An outline made of straight and curved pieces. It is filled by the non-zero winding rule.
class Path {
 public:
  enum class Verb : uint8_t { Move, Line, Cubic, Close };

  static Path Rectangle(const RectF& rect);
  // The radius is limited to half of the shorter side.
  static Path RoundRect(const RectF& rect, float radius);
  static Path Circle(PointF center, float radius);
  static Path Polyline(std::span<const PointF> points);

  Path& MoveTo(PointF point);
  // Without a figure in progress, these two begin one at their first point.
  Path& LineTo(PointF point);
  Path& CubicTo(PointF control1, PointF control2, PointF end);
  // Joins the figure's end to its start.
  Path& Close();

  // Move and Line take one point each, Cubic three, Close none.
  std::span<const Verb> verbs() const { return verbs_; }
  std::span<const PointF> points() const { return points_; }
  // The box of every point, curve controls included, so the whole outline lies within it. Empty for no
  // points.
  RectF PointBounds() const;

 private:
  bool HasOpenFigure() const { return !verbs_.empty() && verbs_.back() != Verb::Close; }

  std::vector<Verb> verbs_;
  std::vector<PointF> points_;
};

}  // namespace gfx
