#pragma once

#include <algorithm>

// Points and rectangles. Whole pixels are the rule; the `F` forms exist for the outlines of shapes.
// The origin is the top left corner, and y grows downwards.
namespace gfx {

struct Point {
  int x = 0;
  int y = 0;

  constexpr bool operator==(const Point&) const = default;
};

// The pixels from (left, top) up to, but not including, (right, bottom).
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect FromSize(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
  }

  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  constexpr bool empty() const { return right <= left || bottom <= top; }
  constexpr Point origin() const { return {left, top}; }

  constexpr bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  constexpr bool Contains(const Rect& other) const {
    return other.left >= left && other.top >= top && other.right <= right && other.bottom <= bottom;
  }

  // True when the two share at least one pixel: touching edges and empty rectangles do not count.
  constexpr bool Intersects(const Rect& other) const { return !Intersection(other).empty(); }

  // The common pixels, or {0, 0, 0, 0} when there are none.
  [[nodiscard]] constexpr Rect Intersection(const Rect& other) const {
    const Rect common{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                      std::min(bottom, other.bottom)};
    return common.empty() ? Rect{} : common;
  }

  // The smallest rectangle that holds both. An empty one adds nothing.
  [[nodiscard]] constexpr Rect Union(const Rect& other) const {
    if (other.empty()) return *this;
    if (empty()) return other;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }

  [[nodiscard]] constexpr Rect Translated(int dx, int dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }

  // Grown on all four sides; a negative margin shrinks it.
  [[nodiscard]] constexpr Rect Inflated(int margin) const {
    return {left - margin, top - margin, right + margin, bottom + margin};
  }

  constexpr bool operator==(const Rect&) const = default;
};

// A position between pixels: (0, 0) is the top left corner of the first pixel and (0.5, 0.5) its centre.
struct PointF {
  constexpr PointF() = default;
  constexpr PointF(auto x_position, auto y_position)
      : x(static_cast<float>(x_position)), y(static_cast<float>(y_position)) {}
  constexpr PointF(Point p) : PointF(p.x, p.y) {}  // NOLINT(google-explicit-constructor)

  constexpr bool operator==(const PointF&) const = default;

  float x = 0;
  float y = 0;
};

struct RectF {
  constexpr RectF() = default;
  constexpr RectF(auto left_edge, auto top_edge, auto right_edge, auto bottom_edge)
      : left(static_cast<float>(left_edge)),
        top(static_cast<float>(top_edge)),
        right(static_cast<float>(right_edge)),
        bottom(static_cast<float>(bottom_edge)) {}
  constexpr RectF(const Rect& r)  // NOLINT(google-explicit-constructor)
      : RectF(r.left, r.top, r.right, r.bottom) {}

  constexpr float width() const { return right - left; }
  constexpr float height() const { return bottom - top; }
  constexpr bool empty() const { return !(right > left && bottom > top); }

  [[nodiscard]] constexpr RectF Inflated(float margin) const {
    return {left - margin, top - margin, right + margin, bottom + margin};
  }

  // Every pixel that the rectangle touches.
  Rect RoundedOut() const;
  // Each edge moved to the nearest pixel boundary.
  Rect Rounded() const;

  constexpr bool operator==(const RectF&) const = default;

  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};

}  // namespace gfx
