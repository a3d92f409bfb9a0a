// How a canvas draws text: from the glyph cache while it stands upright at its own size, else from outlines.

#include "platform/gfx/canvas.h"
#include "platform/gfx/raster/glyph_cache.h"
#include "platform/gfx/raster/outline.h"
#include "platform/gfx/raster/pixel_rows.h"
#include "platform/gfx/raster/rounding.h"
#include "platform/gfx/raster/shader.h"

namespace gfx {
namespace {

// Calls `place` with each glyph and its distance from the start of the text. Returns the text's width.
int64_t LayOut(std::u16string_view text, GlyphCache& glyphs, auto place) {
  int64_t pen = 0;
  const Glyph* previous = nullptr;
  while (!text.empty()) {
    Glyph& glyph = glyphs.Find(TakeCharacter(text));
    if (previous) pen += glyphs.Kerning(*previous, glyph);
    place(glyph, pen);
    pen += glyph.advance;
    previous = &glyph;
  }
  return pen;
}

float ToFloat(int64_t distance) { return static_cast<float>(distance) / ToFixed(1); }

}  // namespace

float Canvas::DrawText(std::u16string_view text, PointF origin, const Font& font, const Paint& paint) {
  GlyphCache* const glyphs = GlyphCache::For(font);
  if (!glyphs) return origin.x;

  if (!state_.shift) {
    const int64_t width = LayOut(text, *glyphs, [&](const Glyph& glyph, int64_t pen) {
      const FT_Outline* const shape = glyphs->LoadOutline(glyph);
      if (!shape) return;
      FillOutline(Outline::Glyph(*shape, {origin.x + ToFloat(pen), origin.y}, state_.transform),
                  {.color = paint.color, .blur = paint.blur, .gradient = paint.gradient});
    });
    return origin.x + ToFloat(width);
  }

  // Baselines lie on pixel boundaries, to keep level strokes sharp; along them, glyphs sit between pixels.
  constexpr int kPhaseWidth = ToFixed(1) / Glyph::kPhases;
  const int baseline = Round(origin.y) + state_.shift->y;
  const int64_t start = int64_t{Round(origin.x * Glyph::kPhases)} * kPhaseWidth +
                        int64_t{state_.shift->x} * ToFixed(1) + kPhaseWidth / 2;
  const Rect reach = ReachOf(paint);
  const Rect near = reach.Inflated(2 * glyphs->size());
  const auto for_each_mask = [&](auto use) {
    return LayOut(text, *glyphs, [&](Glyph& glyph, int64_t pen) {
      const Point position{FixedToPixels(start + pen), baseline};
      const int phase = static_cast<int>((start + pen) & (ToFixed(1) - 1)) / kPhaseWidth;
      if (near.Contains(position)) use(glyphs->Render(glyph, phase), position);
    });
  };

  if (paint.blur.radius <= 0 && text_runs_ && clip_masks_.empty() && !paint.gradient) {
    Rect bounds;
    std::vector<TextRuns::Run::Glyph> placed;
    placed.reserve(text.size());
    const Point shift = *state_.shift;
    const int64_t width = for_each_mask([&](const Mask& mask, Point at) {
      bounds = bounds.Union(mask.bounds().Translated(at.x, at.y));
      const Rect area = mask.bounds().Translated(at.x - shift.x, at.y - shift.y);
      if (!area.empty()) placed.push_back({mask.at(mask.bounds().left, mask.bounds().top), area});
    });
    bounds = bounds.Intersection(state_.clip);
    if (bounds.empty()) return origin.x + ToFloat(width);
    if (!target_.painted().Intersects(bounds) && !text_runs_->Bounds().Intersects(bounds)) {
      text_runs_->runs.push_back({.text = std::u16string(text),
                                  .origin = origin,
                                  .shift = shift,
                                  .font = font,
                                  .color = paint.color,
                                  .bounds = bounds,
                                  .glyphs = std::move(placed),
                                  .glyphs_generation = GlyphCache::Generation()});
      return origin.x + ToFloat(width);
    }
  }

  if (paint.blur.radius <= 0) {
    const Shader shader(paint, state_.transform);
    return origin.x + ToFloat(for_each_mask([&](const Mask& mask, Point at) { FillMask(mask, at, shader); }));
  }

  Rect bounds;
  for_each_mask(
      [&](const Mask& mask, Point at) { bounds = bounds.Union(mask.bounds().Translated(at.x, at.y)); });
  Mask line(bounds.Intersection(reach));
  const int64_t width = for_each_mask([&](const Mask& mask, Point at) { line.Add(mask, at); });
  FillBlurred(line, paint);
  return origin.x + ToFloat(width);
}

void Canvas::DrawTextRun(const TextRuns::Run& run, Point offset, uint8_t alpha) {
  const Color color = WithAlpha(run.color, MultiplyAlpha(AlphaOf(run.color), alpha));
  // Its glyphs lie where they were laid out, as long as the canvas moves by whole pixels only.
  if (run.glyphs_generation != GlyphCache::Generation() || !state_.shift || !clip_masks_.empty()) {
    const ScopedSave saved(*this);
    ClipRect(run.bounds.Translated(offset.x, offset.y));
    Translate(offset.x + run.shift.x, offset.y + run.shift.y);
    DrawText(run.text, run.origin, run.font, {.color = color});
    return;
  }
  // The clip and the shift that clipping to its bounds and moving it there would give.
  const Rect clip =
      state_.clip.Intersection(run.bounds.Translated(offset.x + state_.shift->x, offset.y + state_.shift->y));
  const Point shift{state_.shift->x + offset.x + run.shift.x, state_.shift->y + offset.y + run.shift.y};
  // The coverage of glyphs lies all over the heap, and is seldom still in the cache.
  constexpr size_t kFetchAhead = 2;
  const Pixel pixel = Premultiply(color);
  const std::span<const TextRuns::Run::Glyph> glyphs = run.glyphs;
  Rect painted;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (i + kFetchAhead < glyphs.size()) __builtin_prefetch(glyphs[i + kFetchAhead].coverage);
    const Rect& placed = glyphs[i].area;
    const Rect area = placed.Translated(shift.x, shift.y).Intersection(clip);
    if (area.empty()) continue;
    const int stride = placed.width();
    const uint8_t* const coverage = glyphs[i].coverage + ptrdiff_t{area.top - shift.y - placed.top} * stride +
                                    (area.left - shift.x - placed.left);
    BlendCoverageRows(target_.mutable_row(area.top) + area.left, target_.width(), pixel, coverage, stride,
                      area.width(), area.height());
    painted = painted.Union(area);
  }
  NotePainted(painted);
}

}  // namespace gfx
