#pragma once

#include <span>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/transform.h"

namespace gfx {

// Reads a part of a bitmap through a transform, interpolating between its pixels.
//
// A stretched picture repeats its outermost pixels, and so stays solid up to its border. A slanted one is
// surrounded by transparency, which smooths its edges.
class Resampler {
 public:
  // `back` maps the target's coordinates to the bitmap's. Rows are read `width` pixels wide from `left` on.
  Resampler(const Bitmap& bitmap, const Rect& part, const Transform& back, int left, int width);

  void ReadRow(int y, std::span<Pixel> pixels);

 private:
  // A coordinate of the bitmap as a function of the target's pixel, in fixed point and with whole numbers at
  // the centres of pixels. It counts from the target's origin, so a pixel comes out the same under any clip.
  struct Axis {
    Axis(float at_first_center, float x_step, float y_step);
    int64_t At(int x, int y) const { return at_origin + per_x * x + per_y * y; }

    int64_t at_origin;
    int64_t per_x;
    int64_t per_y;
  };

  // One row of the bitmap, already stretched along its length.
  struct Line {
    int y = -1;
    std::vector<Pixel> pixels;
  };

  void ReadStretchedRow(int y, std::span<Pixel> pixels);
  void Stretch(int y, Line& line) const;
  void ReadSlantedRow(int y, std::span<Pixel> pixels) const;
  Pixel PixelOrTransparent(int64_t x, int64_t y) const;

  const Bitmap& bitmap_;
  Rect part_;
  bool slanted_;
  int left_;
  int width_;
  Axis u_;
  Axis v_;
  Line upper_;
  Line lower_;
};

}  // namespace gfx
