#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gfx/color.h"

// The inner loops of all drawing. Each gives exactly the pixels that color.h's routines would, whatever the
// length and alignment of the row, so a partial redraw cannot differ from a full one.
namespace gfx {

void FillRow(Pixel* target, Pixel pixel, int count);
void CopyRow(Pixel* target, const Pixel* source, int count);
// Copies the row and leaves `source` transparent, in one pass. Returns whether every pixel was opaque.
bool MoveRow(Pixel* target, Pixel* source, int count);

// Lays one pixel over each of the row.
void BlendSolidRow(Pixel* target, Pixel pixel, int count);
// The same, faded by each position's coverage, over `height` rows that lie `target_stride` pixels apart,
// with their coverages `coverage_stride` bytes apart.
void BlendCoverageRows(Pixel* target, ptrdiff_t target_stride, Pixel pixel, const uint8_t* coverage,
                       ptrdiff_t coverage_stride, int width, int height);
// Lays `source`, faded by `alpha`, over the row.
void BlendRow(Pixel* target, const Pixel* source, int count, uint8_t alpha);

// Fades each pixel by its coverage.
void FadeRow(Pixel* pixels, const uint8_t* coverage, int count);

// Rows of coverage, from 0 to 255.
// Sets each to the sum of the `taps` values found `step` apart from its place in `first`, times
// weight / 65536, rounded. The sums must stay below 65536, and the target apart from the values.
void AverageCoverageRow(uint8_t* target, const uint8_t* first, ptrdiff_t step, int taps, uint16_t weight,
                        int count);
// Multiplies each by its factor / 255, rounded, as MultiplyAlpha does; by (255 - factor) / 255 when
// `complement` is set.
void ScaleCoverageRow(uint8_t* target, const uint8_t* factors, bool complement, int count);

// The pixel that lies weight / 256 of the way from one to the other.
constexpr Pixel MixPixels(Pixel from, Pixel to, uint8_t weight) {
  if (from == to) return from;
  constexpr uint64_t kLanes = 0x00FF00FF00FF00FF;
  const auto spread = [](Pixel pixel) { return (pixel | uint64_t{pixel} << 24) & kLanes; };
  const uint64_t lanes = ((spread(from) * (0x100u - weight) + spread(to) * weight) >> 8) & kLanes;
  return static_cast<Pixel>(lanes | lanes >> 24);
}
void MixRows(Pixel* target, const Pixel* from, const Pixel* to, uint8_t weight, int count);

}  // namespace gfx
