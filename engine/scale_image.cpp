#include "engine/scale_image.h"

#include <algorithm>

namespace foyer {
namespace {

using efi::BltPixel;

constexpr int kChannelShifts[] = {0, 8, 16};
constexpr BltPixel kReservedByte = 0xFF000000;

// Positions are fixed-point numbers.
constexpr int kFractionBits = 8;
constexpr int kOne = 1 << kFractionBits;

// The two source positions between which a destination position falls, and the weight of the second.
struct Sample {
  size_t near;
  size_t far;
  int weight;
};

Sample SampleAt(size_t position, size_t source_size) {
  const size_t near = position >> kFractionBits;
  return {near, std::min(near + 1, source_size - 1), static_cast<int>(position % kOne)};
}

int Mix(int near, int far, int weight) { return near * kOne + (far - near) * weight; }

}  // namespace

void ScaleImageBilinear(std::span<const BltPixel> source, size_t source_width,
                        std::span<BltPixel> destination, size_t destination_width) {
  const size_t source_height = source_width ? source.size() / source_width : 0;
  const size_t destination_height = destination_width ? destination.size() / destination_width : 0;
  if (source_height == 0 || destination_height == 0) return;
  const size_t x_step = source_width * kOne / destination_width;
  const size_t y_step = source_height * kOne / destination_height;

  for (size_t y = 0; y < destination_height; ++y) {
    const Sample row = SampleAt(y * y_step, source_height);
    const BltPixel* upper = &source[row.near * source_width];
    const BltPixel* lower = &source[row.far * source_width];
    for (size_t x = 0; x < destination_width; ++x) {
      const Sample column = SampleAt(x * x_step, source_width);
      BltPixel& pixel = destination[y * destination_width + x];
      pixel &= kReservedByte;
      for (const int shift : kChannelShifts) {
        const auto channel = [shift](BltPixel color) { return static_cast<uint8_t>(color >> shift); };
        const int top = Mix(channel(upper[column.near]), channel(upper[column.far]), column.weight);
        const int bottom = Mix(channel(lower[column.near]), channel(lower[column.far]), column.weight);
        pixel |= static_cast<BltPixel>(Mix(top, bottom, row.weight) >> (2 * kFractionBits)) << shift;
      }
    }
  }
}

}  // namespace foyer
