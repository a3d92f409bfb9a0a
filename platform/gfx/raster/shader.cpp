/*
 * Computes the pixels of a paint from a table of 256 premultiplied colours, or from one solid
 * colour when that table is empty. The constructor inverts the map from a unit gradient to the
 * target, which yields two fixed-point axes: one along the gradient and one across it. Shade then
 * walks a row by adding the axes' steps and turns each position into an index of the table. The
 * position across matters only to radial gradients.
 */
#include "platform/gfx/raster/shader.h"

#include "platform/gfx/raster/rounding.h"

namespace gfx {
namespace {

constexpr int kLastStep = 255;
constexpr int kPositionShift = 32;
constexpr int kStepShift = kPositionShift - 8;

// Converted in two halves of 16 bits, as Floor and Round cannot return more than about 30 bits.
// For 0.5, high is 32768 and low is 0, which makes 1 << 31. The clamp keeps low in its half when
// the value is huge or NaN.
int64_t ToPosition(float value) {
  constexpr int kHalfShift = kPositionShift / 2;
  const double scaled = static_cast<double>(value) * (1 << kHalfShift);
  const int high = Floor(scaled);
  const int low = std::clamp(Round((scaled - high) * (1 << kHalfShift)), 0, 1 << kHalfShift);
  return int64_t{high} * (1 << kHalfShift) + low;
}

std::vector<Pixel> MakeRamp(const Gradient& gradient, uint8_t alpha) {
  std::vector<Pixel> ramp(kLastStep + 1);
  for (int step = 0; step <= kLastStep; ++step) {
    const auto mix = [&](uint8_t (*channel)(Color)) {
      // Adding half the divisor rounds to nearest: from 0 to 10, step 141 gives (1410 + 127) / 255
      // = 6.
      return static_cast<uint32_t>(
          (channel(gradient.from) * (kLastStep - step) + channel(gradient.to) * step + kLastStep / 2) /
          kLastStep);
    };
    ramp[static_cast<size_t>(step)] =
        FadePixel(Premultiply(Argb(mix(AlphaOf), mix(RedOf), mix(GreenOf), mix(BlueOf))), alpha);
  }
  return ramp;
}

// The distance of (along, across) from the centre, in steps of the ramp. Neighbouring pixels have nearly the
// same, so counting from the neighbour's `guess` is quicker than any square root.
int RadialStep(int64_t along, int64_t across, int guess) {
  constexpr int64_t kEnd = int64_t{1} << kPositionShift;
  constexpr int kDropped = 16;
  // Beyond the unit square the distance is at least 1 anyway, and leaving here keeps the squares
  // below small.
  if (along <= -kEnd || along >= kEnd || across <= -kEnd || across >= kEnd) return kLastStep;
  along >>= kDropped;
  across >>= kDropped;
  // In squared steps: halfway along and 0 across gives 32768 * 32768 >> 16 = 16384, so the loops
  // settle on 128.
  const int64_t square = (along * along + across * across) >> (2 * (kStepShift - kDropped));
  while (guess * guess > square) --guess;
  while (guess < kLastStep && (guess + 1) * (guess + 1) <= square) ++guess;
  return guess;
}

}  // namespace

Shader::Shader(const Paint& paint, const Transform& transform) : Shader(paint.color) {
  if (!paint.gradient) return;
  const Gradient& gradient = *paint.gradient;
  const PointF span(gradient.end.x - gradient.start.x, gradient.end.y - gradient.start.y);
  // Takes (0, 0) to the gradient's start and (1, 0) to its end, with the second axis at a right
  // angle and of equal length. When start and end coincide there is no inverse, and the paint
  // stays solid.
  const Transform from_unit{span.x, -span.y, span.y, span.x, gradient.start.x, gradient.start.y};
  const std::optional<Transform> to_unit = (transform * from_unit).Inverse();
  if (!to_unit) return;

  const PointF first_center = to_unit->Map(PointF(0.5, 0.5));
  along_ = {ToPosition(to_unit->xx), ToPosition(to_unit->xy), ToPosition(first_center.x)};
  across_ = {ToPosition(to_unit->yx), ToPosition(to_unit->yy), ToPosition(first_center.y)};
  radial_ = gradient.shape == Gradient::Shape::Radial;
  ramp_ = MakeRamp(gradient, AlphaOf(paint.color));
}

void Shader::Shade(int x, int y, std::span<Pixel> pixels) const {
  if (is_solid()) {
    std::ranges::fill(pixels, solid_);
    return;
  }
  int64_t along = along_.At(x, y);
  int64_t across = across_.At(x, y);
  int step = kLastStep;
  for (Pixel& pixel : pixels) {
    // The previous pixel's step is the next radial guess. Linear positions outside 0 to 255 take
    // the colour of the nearer end.
    step = radial_ ? RadialStep(along, across, step)
                   : static_cast<int>(std::clamp<int64_t>(along >> kStepShift, 0, kLastStep));
    pixel = ramp_[static_cast<size_t>(step)];
    along += along_.per_x;
    across += across_.per_x;
  }
}

}  // namespace gfx
