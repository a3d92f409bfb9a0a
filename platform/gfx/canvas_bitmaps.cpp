// How a canvas draws bitmaps: as they are, stretched or turned, faded or recoloured.

#include "platform/gfx/canvas.h"
#include "platform/gfx/raster/mask.h"
#include "platform/gfx/raster/pixel_rows.h"
#include "platform/gfx/raster/rounding.h"

namespace gfx {
namespace {

constexpr int64_t kOne = int64_t{1} << kFixedShift;

// A colour matrix in fixed point. Without a matrix it changes nothing.
class Recolorer {
 public:
  explicit Recolorer(const ColorMatrix* matrix) : active_(matrix != nullptr) {
    if (active_) std::ranges::transform(*matrix, weights_.begin(), [](float w) { return Round(w * kOne); });
  }

  void Apply(std::span<Pixel> pixels) const {
    if (!active_) return;
    Pixel before = kTransparent;
    Pixel after = Map(before);
    for (Pixel& pixel : pixels) {
      if (pixel != before) after = Map(before = pixel);
      pixel = after;
    }
  }

 private:
  static constexpr size_t kRowLength = 5;

  Pixel Map(Pixel pixel) const {
    const Color color = Unpremultiply(pixel);
    const auto channel = [&](size_t row) {
      const int64_t* const w = &weights_[row * kRowLength];
      const int64_t sum =
          w[0] * RedOf(color) + w[1] * GreenOf(color) + w[2] * BlueOf(color) + w[3] * AlphaOf(color) + w[4];
      return static_cast<uint32_t>(std::clamp<int64_t>((sum + kOne / 2) >> kFixedShift, 0, kOpaque));
    };
    return Premultiply(Argb(channel(3), channel(0), channel(1), channel(2)));
  }

  bool active_;
  std::array<int64_t, std::tuple_size_v<ColorMatrix>> weights_{};
};

// A part of a bitmap, read between its pixels.
class Sampler {
 public:
  // With `soft_edges` it is surrounded by transparency, which smooths a slanted edge; otherwise by its own
  // outermost pixels, which keeps a stretched picture solid up to the border.
  Sampler(const Bitmap& bitmap, const Rect& area, bool soft_edges)
      : bitmap_(bitmap), area_(area), soft_edges_(soft_edges) {}

  // The position is in fixed point, with whole numbers at the centres of pixels.
  Pixel At(int64_t fixed_x, int64_t fixed_y) const {
    const int64_t x = fixed_x >> kFixedShift;
    const int64_t y = fixed_y >> kFixedShift;
    if (x >= area_.left && x + 1 < area_.right && y >= area_.top && y + 1 < area_.bottom) {
      const Pixel* const upper = bitmap_.row(static_cast<int>(y)) + x;
      const Pixel* const lower = upper + bitmap_.width();
      return Interpolate(upper[0], upper[1], lower[0], lower[1], fixed_x, fixed_y);
    }
    return Interpolate(Fetch(x, y), Fetch(x + 1, y), Fetch(x, y + 1), Fetch(x + 1, y + 1), fixed_x, fixed_y);
  }

 private:
  static constexpr uint64_t kLanes = 0x00FF00FF00FF00FF;

  static uint64_t Spread(Pixel pixel) { return (pixel | uint64_t{pixel} << 24) & kLanes; }

  static uint64_t Mix(uint64_t from, uint64_t to, int64_t position) {
    const uint64_t weight = static_cast<uint8_t>(position >> (kFixedShift - 8));
    return ((from * (0x100 - weight) + to * weight) >> 8) & kLanes;
  }

  static Pixel Interpolate(Pixel a, Pixel b, Pixel c, Pixel d, int64_t x, int64_t y) {
    if (a == b && a == c && a == d) return a;
    const uint64_t lanes = Mix(Mix(Spread(a), Spread(b), x), Mix(Spread(c), Spread(d), x), y);
    return static_cast<Pixel>(lanes | lanes >> 24);
  }

  Pixel Fetch(int64_t x, int64_t y) const {
    const int64_t inside_x = std::clamp<int64_t>(x, area_.left, area_.right - 1);
    const int64_t inside_y = std::clamp<int64_t>(y, area_.top, area_.bottom - 1);
    if (soft_edges_ && (inside_x != x || inside_y != y)) return kTransparent;
    return bitmap_.at(static_cast<int>(inside_x), static_cast<int>(inside_y));
  }

  const Bitmap& bitmap_;
  Rect area_;
  bool soft_edges_;
};

// Maps `source` onto `destination`.
Transform Stretch(const RectF& source, const RectF& destination) {
  return Transform::Translation(destination.left, destination.top) *
         Transform::Scaling(destination.width() / source.width(), destination.height() / source.height()) *
         Transform::Translation(-source.left, -source.top);
}

}  // namespace

void Canvas::DrawBitmap(const Bitmap& bitmap, Point position, const BitmapPaint& paint) {
  DrawBitmap(bitmap, bitmap.bounds(), bitmap.bounds().Translated(position.x, position.y), paint);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, const Rect& destination, const BitmapPaint& paint) {
  DrawBitmap(bitmap, bitmap.bounds(), destination, paint);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, const Rect& source, const Rect& destination,
                        const BitmapPaint& paint) {
  const Rect available = source.Intersection(bitmap.bounds());
  if (available.empty() || destination.empty() || paint.alpha == 0) return;
  if (state_.shift && source.width() == destination.width() && source.height() == destination.height()) {
    const Point offset{destination.left - source.left + state_.shift->x,
                       destination.top - source.top + state_.shift->y};
    CopyBitmap(bitmap, available, offset, paint);
  } else {
    ResampleBitmap(bitmap, available, state_.transform * Stretch(source, destination), paint);
  }
}

void Canvas::CopyBitmap(const Bitmap& bitmap, const Rect& source, Point offset, const BitmapPaint& paint) {
  // A matrix can make something of transparent pixels too.
  const Rect visible = paint.color_matrix ? source : source.Intersection(bitmap.painted());
  const Rect area = visible.Translated(offset.x, offset.y).Intersection(state_.clip);
  if (area.empty()) return;

  const bool direct = !paint.color_matrix && clip_masks_.empty();
  const bool replaces =
      direct && paint.alpha == kOpaque && (bitmap.opaque() || !target_.painted().Intersects(area));
  const Recolorer recolorer(paint.color_matrix);
  for (int y = area.top; y < area.bottom; ++y) {
    const Pixel* const from = bitmap.row(y - offset.y) + (area.left - offset.x);
    Pixel* const to = target_.mutable_row(y) + area.left;
    if (replaces) {
      CopyRow(to, from, area.width());
    } else if (direct) {
      BlendRow(to, from, area.width(), paint.alpha);
    } else {
      const std::span<Pixel> pixels = ScratchRow(area.width());
      CopyRow(pixels.data(), from, area.width());
      recolorer.Apply(pixels);
      BlendClipped(area.left, y, pixels, paint.alpha);
    }
  }
  NotePainted(area);
  if (replaces && bitmap.opaque() && area == target_.bounds()) target_.MarkOpaque();
}

void Canvas::ResampleBitmap(const Bitmap& bitmap, const Rect& source, const Transform& placement,
                            const BitmapPaint& paint) {
  const bool slanted = !placement.IsAxisAligned();
  const Rect covered = slanted ? placement.Map(RectF(source).Inflated(0.5f)).RoundedOut()
                               : placement.Map(RectF(source)).Rounded();
  const Rect area = covered.Intersection(state_.clip);
  const std::optional<Transform> back = placement.Inverse();
  if (area.empty() || !back) return;

  // Positions are counted from the bitmap's origin rather than the clip's, so that a pixel comes out the same
  // under any clip. The extra bits keep the error small over that distance.
  constexpr int kExtraShift = 8;
  const auto precise = [](double value) {
    const int whole = Floor(value);
    return whole * (kOne << kExtraShift) + Round((value - whole) * (kOne << kExtraShift));
  };
  constexpr float kMaxShrink = Bitmap::kMaxSide;
  const auto step = [&](float value) { return precise(std::clamp(value, -kMaxShrink, kMaxShrink)); };
  const PointF first = back->Map(PointF(0.5, 0.5));
  const int64_t first_u = precise(first.x - 0.5), u_per_x = step(back->xx), u_per_y = step(back->xy);
  const int64_t first_v = precise(first.y - 0.5), v_per_x = step(back->yx), v_per_y = step(back->yy);

  const Sampler sampler(bitmap, source, slanted);
  const Recolorer recolorer(paint.color_matrix);
  const std::span<Pixel> pixels = ScratchRow(area.width());
  for (int y = area.top; y < area.bottom; ++y) {
    int64_t u = first_u + u_per_x * area.left + u_per_y * y;
    int64_t v = first_v + v_per_x * area.left + v_per_y * y;
    for (Pixel& pixel : pixels) {
      pixel = sampler.At(u >> kExtraShift, v >> kExtraShift);
      u += u_per_x;
      v += v_per_x;
    }
    recolorer.Apply(pixels);
    BlendClipped(area.left, y, pixels, paint.alpha);
  }
  NotePainted(area);
  if (bitmap.opaque() && !slanted && paint.alpha == kOpaque && !paint.color_matrix && clip_masks_.empty() &&
      area == target_.bounds()) {
    target_.MarkOpaque();
  }
}

}  // namespace gfx
