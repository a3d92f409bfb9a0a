// How a canvas draws text: from the glyph cache while it stands upright at its own size, else from outlines.

#include <memory>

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

// Baselines lie on pixel boundaries, to keep level strokes sharp; along them, glyphs sit between pixels.
constexpr int kPhaseWidth = ToFixed(1) / Glyph::kPhases;

}  // namespace

// A line of text laid out from one phase at its start, around the start of its baseline.
struct LaidLine {
  struct Glyph {
    const uint8_t* coverage;  // of `area`, row after row
    Rect area;
    int x;  // where the glyph begins
  };

  int phase = 0;
  std::u16string text;
  std::vector<Glyph> placed;  // those that draw anything
  Rect bounds;                // of all of them
  int first_x = 0;            // where the first and the last glyph, drawing or not, begin
  int last_x = 0;
  int64_t width = 0;
};

namespace {

std::shared_ptr<LaidLine> LayOutLine(std::u16string_view text, GlyphCache& glyphs, int phase) {
  auto line = std::make_shared<LaidLine>();
  *line = {.phase = phase, .text = std::u16string(text)};
  line->placed.reserve(text.size());
  const int64_t start = int64_t{phase} * kPhaseWidth + kPhaseWidth / 2;
  bool first = true;
  line->width = LayOut(text, glyphs, [&](Glyph& glyph, int64_t pen) {
    const int x = FixedToPixels(start + pen);
    line->first_x = first ? x : line->first_x;
    line->last_x = x;
    first = false;
    const Mask& mask = glyphs.Render(glyph, static_cast<int>((start + pen) & (ToFixed(1) - 1)) / kPhaseWidth);
    const Rect area = mask.bounds().Translated(x, 0);
    if (area.empty()) return;
    line->placed.push_back({mask.at(mask.bounds().left, mask.bounds().top), area, x});
    line->bounds = line->bounds.Union(area);
  });
  return line;
}

// Only the glyphs of a line that begin inside `near`, around the start of the baseline.
std::shared_ptr<const LaidLine> Within(const LaidLine& line, const Rect& near) {
  auto within = std::make_shared<LaidLine>(LaidLine{.phase = line.phase,
                                                    .text = line.text,
                                                    .first_x = line.first_x,
                                                    .last_x = line.last_x,
                                                    .width = line.width});
  for (const LaidLine::Glyph& glyph : line.placed) {
    if (!near.Contains(Point{glyph.x, 0})) continue;
    within->placed.push_back(glyph);
    within->bounds = within->bounds.Union(glyph.area);
  }
  return within;
}

// Labels paint the same texts frame after frame, so the font keeps the lines that it laid out lately.
std::shared_ptr<const LaidLine> FindLine(std::u16string_view text, GlyphCache& glyphs, int phase) {
  // Some screens of text in one size; a line in use stays with its runs, as long as they need it.
  constexpr size_t kMostLines = 1024;
  // FNV-1a.
  constexpr uint64_t kOffsetBasis = 0xCBF29CE484222325;
  constexpr uint64_t kPrime = 0x100000001B3;
  uint64_t hash = kOffsetBasis;
  const auto add = [&hash](uint64_t value) { hash = (hash ^ value) * kPrime; };
  add(static_cast<uint64_t>(phase));
  for (const char16_t c : text) add(c);

  std::shared_ptr<LaidLine>& kept = glyphs.KeptLine(hash, kMostLines);
  if (!kept || kept->phase != phase || kept->text != text) {
    kept = LayOutLine(text, glyphs, phase);
    // Lines of long texts in many sizes would hold more than the glyphs.
    glyphs.CountKeptLine(sizeof(LaidLine) + kept->text.size() * sizeof(char16_t) +
                         kept->placed.capacity() * sizeof(LaidLine::Glyph));
  }
  return kept;
}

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
    // The line begins at a whole pixel and a phase, from which all of its glyphs are laid out.
    const int quarters = Round(origin.x * Glyph::kPhases);
    const Point at{(quarters >> 2) + state_.shift->x, baseline};
    std::shared_ptr<const LaidLine> line = FindLine(text, *glyphs, quarters & (Glyph::kPhases - 1));
    const Rect near_line = near.Translated(-at.x, -at.y);
    if (!near_line.Contains(Point{line->first_x, 0}) || !near_line.Contains(Point{line->last_x, 0}))
      line = Within(*line, near_line);
    const Rect bounds = line->bounds.Translated(at.x, at.y).Intersection(state_.clip);
    if (bounds.empty()) return origin.x + ToFloat(line->width);
    if (!target_.painted().Intersects(bounds) && !text_runs_->Bounds().Intersects(bounds)) {
      const Point shift = *state_.shift;
      const int64_t width = line->width;
      text_runs_->runs.push_back({.line = std::move(line),
                                  .origin = origin,
                                  .shift = shift,
                                  .font = font,
                                  .color = paint.color,
                                  .bounds = bounds,
                                  .line_at = {at.x - shift.x, at.y - shift.y},
                                  .line_generation = GlyphCache::Generation()});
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

std::u16string_view TextRuns::Run::text() const { return line->text; }

void Canvas::DrawTextRun(const TextRuns::Run& run, Point offset, uint8_t alpha) {
  const Color color = WithAlpha(run.color, MultiplyAlpha(AlphaOf(run.color), alpha));
  // Its glyphs lie where they were laid out, as long as the canvas moves by whole pixels only.
  if (run.line_generation != GlyphCache::Generation() || !state_.shift || !clip_masks_.empty()) {
    const ScopedSave saved(*this);
    ClipRect(run.bounds.Translated(offset.x, offset.y));
    Translate(offset.x + run.shift.x, offset.y + run.shift.y);
    DrawText(run.text(), run.origin, run.font, {.color = color});
    return;
  }
  // The clip and the place that clipping to its bounds and moving it there would give.
  const Rect clip =
      state_.clip.Intersection(run.bounds.Translated(offset.x + state_.shift->x, offset.y + state_.shift->y));
  const Point at{state_.shift->x + offset.x + run.shift.x + run.line_at.x,
                 state_.shift->y + offset.y + run.shift.y + run.line_at.y};
  // The coverage of glyphs lies all over the heap, and is seldom still in the cache.
  constexpr size_t kFetchAhead = 2;
  const Pixel pixel = Premultiply(color);
  const std::span<const LaidLine::Glyph> glyphs = run.line->placed;
  Rect painted;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (i + kFetchAhead < glyphs.size()) __builtin_prefetch(glyphs[i + kFetchAhead].coverage);
    const Rect& placed = glyphs[i].area;
    const Rect area = placed.Translated(at.x, at.y).Intersection(clip);
    if (area.empty()) continue;
    const int stride = placed.width();
    const uint8_t* const coverage = glyphs[i].coverage + ptrdiff_t{area.top - at.y - placed.top} * stride +
                                    (area.left - at.x - placed.left);
    BlendCoverageRows(target_.mutable_row(area.top) + area.left, target_.width(), pixel, coverage, stride,
                      area.width(), area.height());
    painted = painted.Union(area);
  }
  NotePainted(painted);
}

}  // namespace gfx
