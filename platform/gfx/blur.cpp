#include "platform/gfx/blur.h"

#include <vector>

namespace gfx {
namespace {

constexpr int kMaxRadius = 127;

// The sums of red, green and blue over a window, side by side in one word: 255 values fit into 16 bits.
using Sums = uint64_t;

Sums Spread(Pixel pixel) { return (pixel & 0x00FF00FF) | Sums{pixel & 0x0000FF00} << 24; }

// Divides by multiplying, exactly for every sum that can occur.
class Averager {
 public:
  explicit Averager(int count) : reciprocal_((uint64_t{1} << kShift) / static_cast<uint64_t>(count) + 1) {}

  Pixel operator()(Sums sums) const { return Rgb(Divide(sums >> 16), Divide(sums >> 32), Divide(sums)); }

 private:
  static constexpr int kShift = 32;

  uint32_t Divide(Sums lane) const { return static_cast<uint32_t>((lane & 0xFFFF) * reciprocal_ >> kShift); }

  uint64_t reciprocal_;
};

void BlurRow(const Pixel* source, Pixel* target, int width, int radius, Averager average) {
  const int last = width - 1;
  Sums sums = 0;
  for (int x = -radius; x <= radius; ++x) sums += Spread(source[std::clamp(x, 0, last)]);
  for (int x = 0; x < width; ++x) {
    target[x] = average(sums);
    sums += Spread(source[std::min(x + radius + 1, last)]) - Spread(source[std::max(x - radius, 0)]);
  }
}

}  // namespace

void BoxBlur(Bitmap& bitmap, int radius) {
  if (bitmap.empty()) return;
  radius = std::clamp(radius, 0, kMaxRadius);
  const int width = bitmap.width();
  const int last_row = bitmap.height() - 1;
  const int window = 2 * radius + 1;
  const Averager average(window);
  Pixel* const pixels = bitmap.EditPixels().data();

  // Only the window's rows are kept, in a ring. Each is blurred along its length as it enters, which is
  // before the output reaches it, so the picture needs no second copy.
  std::vector<Pixel> ring(static_cast<size_t>(window * width));
  std::vector<Pixel> entering(static_cast<size_t>(width));
  std::vector<Sums> columns(static_cast<size_t>(width));
  for (int y = -radius; y <= last_row + radius; ++y) {
    if (y == -radius || (y > 0 && y <= last_row)) {
      BlurRow(bitmap.row(std::max(y, 0)), entering.data(), width, radius, average);
    }
    Pixel* const leaving = ring.data() + (y + radius) % window * width;
    Pixel* const output = y >= radius ? pixels + ptrdiff_t{y - radius} * width : nullptr;
    for (size_t x = 0; x < columns.size(); ++x) {
      columns[x] += Spread(entering[x]) - Spread(leaving[x]);
      leaving[x] = entering[x];
      if (output) output[x] = average(columns[x]);
    }
  }
  bitmap.MarkOpaque();
}

}  // namespace gfx
