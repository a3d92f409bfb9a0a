/*
 * Fills and strokes shapes in a bitmap through a current transform and clip. Drawing calls reduce
 * their shape to a whole-pixel rectangle, an outline or a coverage mask, which FillPixels,
 * FillOutline or FillMask cuts to the clip and writes row by row. While the transform is a
 * whole-pixel shift, integer arithmetic and masks from the shape cache can replace rasterizing
 * through the transform. The writers report their area to NotePainted after painting, because the
 * painted area decides whether a later fill may overwrite or be handed over instead of blended.
 */
#include "platform/gfx/canvas.h"

#include "platform/gfx/raster/mask.h"
#include "platform/gfx/raster/outline.h"
#include "platform/gfx/raster/pixel_rows.h"
#include "platform/gfx/raster/rounding.h"
#include "platform/gfx/raster/shader.h"
#include "platform/gfx/raster/shape_cache.h"

namespace gfx {
namespace {

// A negative radius counts as 0, no blur. The tests and the blurs here share this clamped value,
// so that they agree.
int BlurRadius(const Paint& paint) { return std::clamp(paint.blur.radius, 0, kMaxBlurRadius); }

// Without anti-aliasing a pixel is in or out: in, when at least half of it is covered.
uint8_t Sharpen(uint8_t coverage) { return coverage >= kOpaque / 2 ? kOpaque : 0; }

}  // namespace

// The clip starts as the whole bitmap and is then only intersected, which keeps row writes inside
// the bitmap.
Canvas::Canvas(Bitmap& target) : target_(target) { state_.clip = target.bounds(); }

// Defined here, where mask.h is included, because destroying the vector of masks needs the
// complete type.
Canvas::~Canvas() = default;

void Canvas::Save() { saved_.push_back(state_); }

void Canvas::Restore() {
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
  // Drops the masks of clip paths added since the matching Save. The count equals the vector's
  // size after each ClipPath and Restore, so this never has to grow it.
  clip_masks_.resize(state_.clip_mask_count);
}

void Canvas::Translate(int dx, int dy) {
  Concatenate(Transform::Translation(static_cast<float>(dx), static_cast<float>(dy)));
}

void Canvas::Scale(float x, float y) { Concatenate(Transform::Scaling(x, y)); }

void Canvas::Rotate(float degrees, PointF pivot) { Concatenate(Transform::Rotation(degrees, pivot)); }

void Canvas::Concatenate(const Transform& transform) {
  // The new transform goes on the right, so it acts on coordinates first: after Translate(10, 0)
  // and Scale(2, 2), x = 3 lands at 3 * 2 + 10 = 16.
  state_.transform = state_.transform * transform;
  const Point shift{Round(state_.transform.dx), Round(state_.transform.dy)};
  // Worked out from the whole product, so scaling by 2 and then by 0.5 brings the shift back,
  // while an offset of 10.5 leaves it unset.
  const bool whole =
      state_.transform.IsTranslation() && PointF(shift) == PointF(state_.transform.dx, state_.transform.dy);
  state_.shift = whole ? std::optional(shift) : std::nullopt;
}

void Canvas::ClipRect(const Rect& rect) {
  if (state_.shift) {
    state_.clip = state_.clip.Intersection(rect.Translated(state_.shift->x, state_.shift->y));
  } else if (rect.empty()) {
    state_.clip = {};
  } else if (state_.transform.IsAxisAligned()) {
    // The edges snap to whole pixels, so an upright clip needs no coverage mask; a turned one goes
    // through ClipPath.
    state_.clip = state_.clip.Intersection(state_.transform.Map(RectF(rect)).Rounded());
  } else {
    ClipPath(Path::Rectangle(rect));
  }
}

void Canvas::ClipPath(const Path& path) {
  const Outline outline = Outline::Fill(path, state_.transform);
  // Narrowed before the mask is made, so that the mask spans exactly the new clip. Later clips
  // only shrink, so any pixel inside the clip can be looked up in the last mask.
  state_.clip = state_.clip.Intersection(outline.Bounds());
  Mask mask(state_.clip);
  mask.Add(outline);
  // Multiplying in the previous mask lets drawing consult the last one alone; the earlier ones
  // stay for Restore.
  if (!clip_masks_.empty()) mask.Intersect(clip_masks_.back());
  clip_masks_.push_back(std::move(mask));
  state_.clip_mask_count = clip_masks_.size();
}

void Canvas::Fill(Color color) { FillSolid(state_.clip, color); }

void Canvas::FillRect(const Rect& rect, Color color) {
  if (!state_.shift) return FillRect(RectF(rect), Paint{.color = color});
  FillSolid(rect.Translated(state_.shift->x, state_.shift->y), color);
}

void Canvas::FillRect(const RectF& rect, const Paint& paint) {
  if (rect.empty()) return;
  if (state_.transform.IsAxisAligned() && BlurRadius(paint) == 0) {
    const RectF mapped = state_.transform.Map(rect);
    const Rect pixels = mapped.Rounded();
    // Edges between pixels need partial coverage, which only the path route gives. Without
    // anti-aliasing the rounded rectangle is used as it is.
    if (paint.anti_alias && RectF(pixels) != mapped) return FillPath(Path::Rectangle(rect), paint);
    if (!paint.gradient) return FillSolid(pixels, paint.color);
    return FillPixels(pixels, Shader(paint, state_.transform));
  }
  FillPath(Path::Rectangle(rect), paint);
}

void Canvas::FillSolid(const Rect& rect, Color color) {
  const Rect area = rect.Intersection(state_.clip);
  // The underlay ends up beneath everything painted and handed-over text on top of it, so a fill
  // that comes after either in the same place has to be painted. An entry holds just a rectangle,
  // which cannot express a clip path. A fill with alpha 0 takes up no entry.
  if (underlay_ && underlay_->count < Underlay::kMostFills && !area.empty() && AlphaOf(color) != 0 &&
      clip_masks_.empty() && !target_.painted().Intersects(area) &&
      !(text_runs_ && text_runs_->Bounds().Intersects(area))) {
    underlay_->all[underlay_->count++] = {area, color};
    return;
  }
  FillPixels(area, Shader(color));
}

void Canvas::FillRoundRect(const RectF& rect, float radius, const Paint& paint) {
  // Negated so that a NaN radius gives square corners too.
  if (!(radius > 0)) return FillRect(rect, paint);
  if (!rect.empty()) FillPath(Path::RoundRect(rect, radius), paint);
}

void Canvas::FillPath(const Path& path, const Paint& paint) {
  // The outline is built without the transform, so one kept mask serves every whole-pixel
  // position. Stroke width 0 in the key marks a fill; StrokePath never passes 0.
  if (FillKeptShape({path, 0, paint.blur, paint.anti_alias}, paint,
                    [&path] { return Outline::Fill(path, Transform{}); })) {
    return;
  }
  FillOutline(Outline::Fill(path, state_.transform), paint);
}

void Canvas::StrokeRect(const RectF& rect, float width, const Paint& paint) {
  StrokeRoundRect(rect, 0, width, paint);
}

void Canvas::StrokeRoundRect(const RectF& rect, float radius, float width, const Paint& paint) {
  // A rectangle of zero width or height is still stroked, as a line; only an inverted one is
  // dropped.
  if (rect.width() < 0 || rect.height() < 0) return;
  if (!(radius > 0) && StrokePixelFrame(rect, width, paint)) return;
  StrokePath(Path::RoundRect(rect, radius), width, paint);
}

bool Canvas::StrokePixelFrame(const RectF& rect, float width, const Paint& paint) {
  constexpr float kHalf = 0.5f;
  // For a rectangle from 0.5 to 9.5, `inside` runs from 1 to 9 and `outside` from 0 to 10, so the
  // frame is pixels 0 and 9. Inflating `inside` again must give `rect` exactly, or the stroke's
  // edges would fall between pixels.
  const Rect inside = rect.Inflated(-kHalf).Rounded();
  if (width != 1 || !paint.anti_alias || BlurRadius(paint) > 0 || paint.gradient || !state_.shift ||
      RectF(inside).Inflated(kHalf) != rect || inside.empty()) {
    return false;
  }
  const Rect outside = inside.Inflated(1);
  // The top and bottom strips take the corners and the sides fit between them, so no pixel is
  // blended twice in a translucent colour.
  FillRect({outside.left, outside.top, outside.right, inside.top}, paint.color);
  FillRect({outside.left, inside.bottom, outside.right, outside.bottom}, paint.color);
  FillRect({outside.left, inside.top, inside.left, inside.bottom}, paint.color);
  FillRect({inside.right, inside.top, outside.right, inside.bottom}, paint.color);
  return true;
}

void Canvas::StrokePath(const Path& path, float width, const Paint& paint) {
  if (!(width > 0)) width = 1;
  // A sharp stroke of odd width around whole coordinates would half cover the pixels along both edges.
  const float nudge = !paint.anti_alias && Round(width) % 2 == 1 ? 0.5f : 0;
  // The nudge follows from the width and anti-aliasing, both part of the key, so a kept mask
  // cannot be mistaken for one nudged otherwise.
  if (FillKeptShape({path, width, paint.blur, paint.anti_alias}, paint,
                    [&] { return Outline::Stroke(path, width, Transform::Translation(nudge, nudge)); })) {
    return;
  }
  // The nudge stands left of the transform and so applies last: it stays half a pixel of the
  // bitmap at any scale.
  FillOutline(Outline::Stroke(path, width, Transform::Translation(nudge, nudge) * state_.transform), paint);
}

void Canvas::DrawLine(PointF from, PointF to, float width, const Paint& paint) {
  const float half = (width > 0 ? width : 1) / 2;
  // With flat ends, a level or upright stroke is just a rectangle: at y = 5 and width 2 it spans 4
  // to 6. The endpoints may come in either order. Two equal points give an empty rectangle, which
  // draws nothing.
  if (from.y == to.y) {
    FillRect({std::min(from.x, to.x), from.y - half, std::max(from.x, to.x), from.y + half}, paint);
  } else if (from.x == to.x) {
    FillRect({from.x - half, std::min(from.y, to.y), from.x + half, std::max(from.y, to.y)}, paint);
  } else {
    StrokePath(Path().MoveTo(from).LineTo(to), width, paint);
  }
}

void Canvas::DrawPolyline(std::span<const PointF> points, float width, const Paint& paint) {
  StrokePath(Path::Polyline(points), width, paint);
}

void Canvas::NotePainted(const Rect& area) {
  // The painted area is one rectangle around everything, so it may take in untouched pixels. That
  // errs towards blending, never towards overwriting something.
  target_.painted_ = target_.painted_.Union(area);
  if (text_runs_ && text_runs_->Bounds().Intersects(area)) text_runs_->spoiled = true;
}

Rect Canvas::ReachOf(const Paint& paint) const {
  // Parts of a shape outside the clip can blur into it: with radius 4, a clip from 0 to 100
  // reaches from -4 to 104. An empty clip must stay empty, as inflating it would give it an area.
  return state_.clip.empty() ? Rect{} : state_.clip.Inflated(BlurRadius(paint));
}

void Canvas::FillPixels(const Rect& rect, const Shader& shader) {
  const Rect area = rect.Intersection(state_.clip);
  if (area.empty() || (shader.is_solid() && shader.solid() == kTransparent)) return;
  if (shader.is_solid() && clip_masks_.empty() &&
      (AlphaOf(shader.solid()) == kOpaque || !target_.painted().Intersects(area))) {
    // There is nothing underneath to blend with, or nothing of it shows through.
    for (int y = area.top; y < area.bottom; ++y) {
      FillRow(target_.mutable_row(y) + area.left, shader.solid(), area.width());
    }
  } else {
    for (int y = area.top; y < area.bottom; ++y) FillRun(area.left, y, area.width(), kOpaque, shader);
  }
  NotePainted(area);
  // Only a single fill of the whole bitmap counts; partial fills that together cover it do not
  // mark it.
  if (area == target_.bounds() && clip_masks_.empty() && shader.is_solid() &&
      AlphaOf(shader.solid()) == kOpaque) {
    target_.MarkOpaque();
  }
}

void Canvas::FillOutline(const Outline& outline, const Paint& paint) {
  if (BlurRadius(paint) > 0) {
    // The mask is cut to the reach rather than the clip, so the blur still sees what lies just
    // outside.
    Mask shape(outline.Bounds().Intersection(ReachOf(paint)));
    shape.Add(outline);
    return FillBlurred(shape, paint);
  }
  const Shader shader(paint, state_.transform);
  outline.Rasterize(state_.clip, [&](int x, int y, int count, uint8_t coverage) {
    FillRun(x, y, count, paint.anti_alias ? coverage : Sharpen(coverage), shader);
  });
  NotePainted(outline.Bounds().Intersection(state_.clip));
}

bool Canvas::FillKeptShape(const ShapeCache::Shape& shape, const Paint& paint,
                           const std::function<Outline()>& outline) {
  if (!state_.shift || !clip_masks_.empty() || paint.gradient) return false;
  // A kept mask is made whole, unclipped: one too large to keep is drawn clipped instead, so an absurd shape
  // costs no more than the clip.
  const float reach = shape.stroke_width + 2.0f * static_cast<float>(BlurRadius(paint));
  // A generous estimate of the mask's size at one byte a pixel: a path of 100 by 50 with stroke 2
  // and blur 4 has reach 10, so 120 * 70 = 8400 bytes.
  const RectF box = shape.path.PointBounds().Inflated(reach);
  // Negated so that a NaN area from absurd coordinates also goes back to the caller.
  if (!(box.width() * box.height() <= static_cast<float>(ShapeCache::kMaxMaskBytes))) return false;
  // The mask may depend only on what `shape` holds, since it is reused for any equal shape. Colour
  // is left out, so one mask serves all colours.
  const Mask& mask = GetShapeCache().Find(shape, [&] {
    const Outline unmoved = outline();
    Mask coverage(unmoved.Bounds());
    unmoved.Rasterize(coverage.bounds(), [&](int x, int y, int count, uint8_t covered) {
      std::fill_n(coverage.at(x, y), count, paint.anti_alias ? covered : Sharpen(covered));
    });
    return BlurRadius(paint) > 0 ? coverage.Blurred({BlurRadius(paint), paint.blur.style}) : coverage;
  });
  FillMask(mask, *state_.shift, Shader(paint, state_.transform));
  return true;
}

void Canvas::FillBlurred(const Mask& shape, const Paint& paint) {
  // The shape is already in the bitmap's coordinates, hence the empty offset.
  FillMask(shape.Blurred({BlurRadius(paint), paint.blur.style}), {}, Shader(paint, state_.transform));
}

// `offset` leads from the mask's coordinates to the bitmap's: with offset 10, bitmap column 12
// reads mask column 2.
void Canvas::FillMask(const Mask& mask, Point offset, const Shader& shader) {
  const Rect area = mask.bounds().Translated(offset.x, offset.y).Intersection(state_.clip);
  if (area.empty()) return;
  if (shader.is_solid() && clip_masks_.empty()) {
    BlendCoverageRows(target_.mutable_row(area.top) + area.left, target_.width(), shader.solid(),
                      mask.at(area.left - offset.x, area.top - offset.y), mask.bounds().width(), area.width(),
                      area.height());
    return NotePainted(area);
  }
  for (int y = area.top; y < area.bottom; ++y) {
    const std::span<Pixel> pixels = ScratchRow(area.width());
    shader.Shade(area.left, y, pixels);
    FadeRow(pixels.data(), mask.at(area.left - offset.x, y - offset.y), area.width());
    BlendClipped(area.left, y, pixels, kOpaque);
  }
  NotePainted(area);
}

// The run must already lie within the clip; nothing is cut here.
void Canvas::FillRun(int x, int y, int count, uint8_t coverage, const Shader& shader) {
  if (shader.is_solid() && clip_masks_.empty()) {
    return BlendSolidRow(target_.mutable_row(y) + x, FadePixel(shader.solid(), coverage), count);
  }
  const std::span<Pixel> pixels = ScratchRow(count);
  shader.Shade(x, y, pixels);
  BlendClipped(x, y, pixels, coverage);
}

// The buffer keeps the bitmap's width, so `count` must not exceed that. Each call returns the same
// memory, overwriting what an earlier span held.
std::span<Pixel> Canvas::ScratchRow(int count) {
  scratch_.resize(static_cast<size_t>(target_.width()));
  return std::span(scratch_).first(static_cast<size_t>(count));
}

// Fades `pixels` in place, so they have to be filled anew before another use.
void Canvas::BlendClipped(int x, int y, std::span<Pixel> pixels, uint8_t alpha) {
  const int count = static_cast<int>(pixels.size());
  if (!clip_masks_.empty()) FadeRow(pixels.data(), clip_masks_.back().at(x, y), count);
  BlendRow(target_.mutable_row(y) + x, pixels.data(), count, alpha);
}

}  // namespace gfx
