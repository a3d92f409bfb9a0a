/*
 * Builds outlines as two lists, verbs and the points they use, which must grow together and in the
 * same order. The ready-made shapes go through the same calls as a caller's own figures.
 */
#include "platform/gfx/path.h"

#include <algorithm>

namespace gfx {

Path Path::Rectangle(const RectF& rect) {
  Path path;
  path.MoveTo({rect.left, rect.top})
      .LineTo({rect.right, rect.top})
      .LineTo({rect.right, rect.bottom})
      .LineTo({rect.left, rect.bottom})
      .Close();
  return path;
}

Path Path::RoundRect(const RectF& rect, float radius) {
  // Corners must not overlap, so a 10 by 4 box asked for radius 5 gets 2.
  radius = std::min({radius, rect.width() / 2, rect.height() / 2});
  // Written as a negation so that a NaN radius takes the plain rectangle too.
  if (!(radius > 0)) return Rectangle(rect);

  // A cubic is closest to a quarter circle with its control points this far from the corner, in radii.
  constexpr float kControlInset = 0.44771525f;
  // The straight sides stop at `ends`. With the left edge at 0 and a radius of 10, that is x = 10,
  // and the control is at about 4.48.
  const RectF ends = rect.Inflated(-radius);
  const RectF controls = rect.Inflated(-radius * kControlInset);
  Path path;
  path.MoveTo({ends.left, rect.top})
      .LineTo({ends.right, rect.top})
      .CubicTo({controls.right, rect.top}, {rect.right, controls.top}, {rect.right, ends.top})
      .LineTo({rect.right, ends.bottom})
      .CubicTo({rect.right, controls.bottom}, {controls.right, rect.bottom}, {ends.right, rect.bottom})
      .LineTo({ends.left, rect.bottom})
      .CubicTo({controls.left, rect.bottom}, {rect.left, controls.bottom}, {rect.left, ends.bottom})
      .LineTo({rect.left, ends.top})
      .CubicTo({rect.left, controls.top}, {controls.left, rect.top}, {ends.left, rect.top})
      .Close();
  return path;
}

Path Path::Circle(PointF center, float radius) {
  return RoundRect(RectF(center.x, center.y, center.x, center.y).Inflated(radius), radius);
}

RectF Path::PointBounds() const {
  if (points_.empty()) return {};
  // Starting from zeros instead would pull the origin into the box.
  RectF box{points_.front().x, points_.front().y, points_.front().x, points_.front().y};
  for (const PointF point : points_) {
    box = {std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x),
           std::max(box.bottom, point.y)};
  }
  return box;
}

Path Path::Polyline(std::span<const PointF> points) {
  Path path;
  for (const PointF point : points) path.LineTo(point);
  return path;
}

Path& Path::MoveTo(PointF point) {
  verbs_.push_back(Verb::Move);
  points_.push_back(point);
  return *this;
}

Path& Path::LineTo(PointF point) {
  // The first point of a figure becomes a Move, which is why Polyline can use LineTo throughout.
  verbs_.push_back(HasOpenFigure() ? Verb::Line : Verb::Move);
  points_.push_back(point);
  return *this;
}

Path& Path::CubicTo(PointF control1, PointF control2, PointF end) {
  // `control1` is then stored twice, as the Move's point and as the curve's first control.
  if (!HasOpenFigure()) MoveTo(control1);
  verbs_.push_back(Verb::Cubic);
  points_.insert(points_.end(), {control1, control2, end});
  return *this;
}

Path& Path::Close() {
  if (HasOpenFigure()) verbs_.push_back(Verb::Close);
  return *this;
}

}  // namespace gfx
