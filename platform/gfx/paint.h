#pragma once

#include <optional>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

namespace gfx {

enum class BlurStyle : uint8_t {
  Normal = 0,  // soft on both sides of the edge
  Solid = 1,   // the shape itself, with a soft halo
  Outer = 2,   // the halo only
  Inner = 3,   // soft inside, nothing outside
};

// Softens a shape's edge over `radius` pixels to either side. A radius of 0 or less leaves the shape sharp.
struct Blur {
  int radius = 0;
  BlurStyle style = BlurStyle::Normal;
};

// A fade between two colours. Past its end it stays at the last colour.
struct Gradient {
  enum class Shape : uint8_t { Linear, Radial };

  static constexpr Gradient Linear(PointF start, PointF end, Color from, Color to) {
    return {Shape::Linear, start, end, from, to};
  }
  static constexpr Gradient Radial(PointF center, float radius, Color inner, Color outer) {
    return {Shape::Radial, center, {center.x + radius, center.y}, inner, outer};
  }

  Shape shape;
  PointF start;
  PointF end;
  Color from;
  Color to;
};

// How a shape or a text is coloured, as in `canvas.FillRect(box, {.color = kWhite, .blur = {4}})`.
struct Paint {
  Color color = kBlack;
  bool anti_alias = true;
  Blur blur = {};
  // Takes the place of the colour, whose alpha still applies. One of no length is ignored.
  std::optional<Gradient> gradient = {};
};

// How a bitmap is drawn.
struct BitmapPaint {
  uint8_t alpha = kOpaque;
  const ColorMatrix* color_matrix = nullptr;
};

}  // namespace gfx
