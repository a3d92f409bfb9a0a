/*
 * Turns rows of the target into mixtures of neighbouring bitmap pixels, with positions kept in
 * 64-bit fixed point. The constructor derives one axis for each bitmap coordinate, and ReadRow
 * then takes one of two ways. Without a slant, a row mixes two stretched bitmap rows that are kept
 * between calls, so reading rows in order saves work. With a slant, four pixels are looked up
 * afresh for every target pixel. The bitmap is held by reference and has to outlive the object.
 */
#include "platform/gfx/raster/resampler.h"

#include "platform/gfx/raster/pixel_rows.h"
#include "platform/gfx/raster/rounding.h"

namespace gfx {
namespace {

constexpr int kFractionBits = 24;

int64_t ToPosition(double value) {
  const int whole = Floor(value);
  return int64_t{whole} * (1 << kFractionBits) + Round((value - whole) * (1 << kFractionBits));
}

int64_t ToStep(float value) {
  constexpr int64_t kLimit = int64_t{Bitmap::kMaxSide} << kFractionBits;
  return std::clamp(ToPosition(value), -kLimit, kLimit);
}

int64_t WholePart(int64_t position) { return position >> kFractionBits; }

// WholePart rounds down, and this cast keeps the 8 bits below it, so negative positions work too:
// -0.25 is -4194304, which gives whole part -1 and fraction 192 of 256.
uint8_t Fraction(int64_t position) { return static_cast<uint8_t>(position >> (kFractionBits - 8)); }

int Within(int64_t index, int first, int end) {
  return static_cast<int>(std::clamp<int64_t>(index, first, end - 1));
}

}  // namespace

Resampler::Axis::Axis(float at_first_center, float x_step, float y_step)
    : at_origin(ToPosition(at_first_center - 0.5)), per_x(ToStep(x_step)), per_y(ToStep(y_step)) {}

Resampler::Resampler(const Bitmap& bitmap, const Rect& part, const Transform& back, int left, int width)
    : bitmap_(bitmap),
      part_(part),
      slanted_(!back.IsAxisAligned()),
      left_(left),
      width_(width),
      u_(back.Map(PointF(0.5, 0.5)).x, back.xx, back.xy),
      v_(back.Map(PointF(0.5, 0.5)).y, back.yx, back.yy) {}

void Resampler::ReadRow(int y, std::span<Pixel> pixels) {
  slanted_ ? ReadSlantedRow(y, pixels) : ReadStretchedRow(y, pixels);
}

void Resampler::ReadStretchedRow(int y, std::span<Pixel> pixels) {
  const int64_t v = v_.At(0, y);
  const int upper = Within(WholePart(v), part_.top, part_.bottom);
  // On the way down the bitmap, the former lower row often becomes the upper one, and the swap
  // saves stretching it again.
  if (upper_.y != upper && lower_.y == upper) std::swap(upper_, lower_);
  Stretch(upper, upper_);
  Stretch(Within(WholePart(v) + 1, part_.top, part_.bottom), lower_);
  MixRows(pixels.data(), upper_.pixels.data(), lower_.pixels.data(), Fraction(v), width_);
}

void Resampler::Stretch(int y, Line& line) const {
  // The row number alone identifies a line, because left_, width_ and u_ stay fixed and, without a
  // slant, u does not depend on y.
  if (line.y == y) return;
  line.y = y;
  line.pixels.resize(static_cast<size_t>(width_));
  const Pixel* const row = bitmap_.row(y);
  int64_t u = u_.At(left_, 0);
  for (Pixel& pixel : line.pixels) {
    pixel = MixPixels(row[Within(WholePart(u), part_.left, part_.right)],
                      row[Within(WholePart(u) + 1, part_.left, part_.right)], Fraction(u));
    u += u_.per_x;
  }
}

void Resampler::ReadSlantedRow(int y, std::span<Pixel> pixels) const {
  int64_t u = u_.At(left_, y);
  int64_t v = v_.At(left_, y);
  for (Pixel& pixel : pixels) {
    const auto along_row = [&](int64_t row) {
      return MixPixels(PixelOrTransparent(WholePart(u), row), PixelOrTransparent(WholePart(u) + 1, row),
                       Fraction(u));
    };
    pixel = MixPixels(along_row(WholePart(v)), along_row(WholePart(v) + 1), Fraction(v));
    u += u_.per_x;
    v += v_.per_x;
  }
}

Pixel Resampler::PixelOrTransparent(int64_t x, int64_t y) const {
  // Compared in 64 bits, before the casts below could cut a far position down to one inside the
  // part.
  if (x < part_.left || x >= part_.right || y < part_.top || y >= part_.bottom) return kTransparent;
  return bitmap_.at(static_cast<int>(x), static_cast<int>(y));
}

}  // namespace gfx
