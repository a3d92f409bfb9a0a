// How a canvas draws bitmaps: as they are, stretched or turned, faded or recoloured.

#include "platform/gfx/canvas.h"
#include "platform/gfx/raster/mask.h"
#include "platform/gfx/raster/pixel_rows.h"
#include "platform/gfx/raster/resampler.h"
#include "platform/gfx/raster/rounding.h"

namespace gfx {
namespace {

// The value 1.0 in fixed point; a weight of 0.5 is stored as half of it.
constexpr int64_t kOne = int64_t{1} << kFixedShift;

// A colour matrix in fixed point. Without a matrix it changes nothing.
class Recolorer {
 public:
  // The weights are copied, so the matrix need not outlive the constructor.
  explicit Recolorer(const ColorMatrix* matrix) : active_(matrix != nullptr) {
    if (active_) std::ranges::transform(*matrix, weights_.begin(), [](float w) { return Round(w * kOne); });
  }

  void Apply(std::span<Pixel> pixels) const {
    if (!active_) return;
    Pixel before = kTransparent;
    // Mapped up front because a matrix may give transparent pixels a colour. After that, a run of
    // equal pixels is mapped once.
    Pixel after = Map(before);
    for (Pixel& pixel : pixels) {
      if (pixel != before) after = Map(before = pixel);
      pixel = after;
    }
  }

 private:
  static constexpr size_t kRowLength = 5;

  Pixel Map(Pixel pixel) const {
    // The weights apply to straight colour, so alpha is divided out first and multiplied back in
    // at the end.
    const Color color = Unpremultiply(pixel);
    const auto channel = [&](size_t row) {
      const int64_t* const w = &weights_[row * kRowLength];
      // The fifth weight is added without a channel, so it counts in channel steps: 0.5 * 200 from
      // red plus an offset of 10 gives 110.
      const int64_t sum =
          w[0] * RedOf(color) + w[1] * GreenOf(color) + w[2] * BlueOf(color) + w[3] * AlphaOf(color) + w[4];
      // Adding half of kOne rounds to nearest. The clamp is needed because weights can leave the
      // range: 2 * 200 = 400 becomes kOpaque, and a negative sum 0.
      return static_cast<uint32_t>(std::clamp<int64_t>((sum + kOne / 2) >> kFixedShift, 0, kOpaque));
    };
    return Premultiply(Argb(channel(3), channel(0), channel(1), channel(2)));
  }

  bool active_;
  std::array<int64_t, std::tuple_size_v<ColorMatrix>> weights_{};
};

// Maps `source` onto `destination`.
Transform Stretch(const RectF& source, const RectF& destination) {
  // Read from right to left: with a source from 10 to 30 and a destination from 100 to 140, x = 15
  // becomes 5, then 10, then 110. The source must not be empty, since its size is the divisor.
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
  // Only the pixels to read are cut to the bitmap. The scale still comes from the full `source`,
  // so a part that hangs over the edge leaves its share of the destination untouched instead of
  // being stretched.
  const Rect available = source.Intersection(bitmap.bounds());
  if (available.empty() || destination.empty() || paint.alpha == 0) return;
  if (state_.shift && source.width() == destination.width() && source.height() == destination.height()) {
    // Leads from the bitmap's coordinates to the target's: source left 5, destination left 20 and
    // shift 3 give 18, so column 5 lands on 23.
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
  // Decided before the loop, while the painted area still describes what was there earlier. Over
  // unpainted ground even translucent pixels can be copied as they are.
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
      // The source is const, so recolouring and clip fading work on a copy of the row.
      const std::span<Pixel> pixels = ScratchRow(area.width());
      CopyRow(pixels.data(), from, area.width());
      recolorer.Apply(pixels);
      BlendClipped(area.left, y, pixels, paint.alpha);
    }
  }
  NotePainted(area);
  // `replaces` alone is not enough, as it also holds for translucent bitmaps over unpainted
  // ground.
  if (replaces && bitmap.opaque() && area == target_.bounds()) target_.MarkOpaque();
}

void Canvas::ResampleBitmap(const Bitmap& bitmap, const Rect& source, const Transform& placement,
                            const BitmapPaint& paint) {
  const bool slanted = !placement.IsAxisAligned();
  // A slanted bitmap takes in half a source pixel more all round and rounds outwards, so pixels
  // that its edges only partly touch are visited too. An upright one snaps to whole pixels.
  const Rect covered = slanted ? placement.Map(RectF(source).Inflated(0.5f)).RoundedOut()
                               : placement.Map(RectF(source)).Rounded();
  const Rect area = covered.Intersection(state_.clip);
  // Rows are read by mapping target pixels back into the source. A transform that flattens the
  // bitmap, such as a scale of 0, has no inverse, and nothing is drawn.
  const std::optional<Transform> back = placement.Inverse();
  if (area.empty() || !back) return;

  Resampler resampler(bitmap, source, *back, area.left, area.width());
  const Recolorer recolorer(paint.color_matrix);
  // One span serves all rows; ReadRow has to refill it each time, because recolouring and blending
  // change it.
  const std::span<Pixel> pixels = ScratchRow(area.width());
  for (int y = area.top; y < area.bottom; ++y) {
    resampler.ReadRow(y, pixels);
    recolorer.Apply(pixels);
    BlendClipped(area.left, y, pixels, paint.alpha);
  }
  NotePainted(area);
  // Slanted edges, fading, a matrix or a clip path could each leave pixels translucent even if the
  // source is opaque.
  if (bitmap.opaque() && !slanted && paint.alpha == kOpaque && !paint.color_matrix && clip_masks_.empty() &&
      area == target_.bounds()) {
    target_.MarkOpaque();
  }
}

}  // namespace gfx
