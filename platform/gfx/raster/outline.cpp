/*
 * Turns paths, strokes and glyphs into FreeType outlines in subpixel units, and reports their
 * coverage as runs of pixels. The static builders fill the same arrays of points, tags and contour
 * ends, and leave them empty on failure. Every stored point has been rounded and clamped by
 * ToSubpixels. Bounds and Rasterize then lend the arrays to FreeType through View, without
 * copying, and ReportSpans passes the covered spans to the caller's handler.
 */
#include "platform/gfx/raster/outline.h"

#include "platform/gfx/raster/rounding.h"

namespace gfx {
namespace {

// The rasteriser refuses a whole outline for one far-away point.
constexpr int kMaxCoordinate = 0x7FFF * kSubpixels;
// 4 in FreeType's 16.16 fixed point; a sharper corner than this allows gets a bevel.
constexpr FT_Fixed kMiterLimit = 4 << 16;

FT_Vector ToSubpixels(PointF point) {
  // Each axis is clamped on its own, so an edge to a far-away point may change its slope.
  const auto convert = [](float value) {
    return std::clamp(Round(value * kSubpixels), -kMaxCoordinate, kMaxCoordinate);
  };
  return {convert(point.x), convert(point.y)};
}

PointF ToPixels(FT_Vector point) {
  return {static_cast<float>(point.x) / kSubpixels, static_cast<float>(point.y) / kSubpixels};
}

// Whether the figure whose pieces begin `verbs` ends in a Close.
bool IsClosed(std::span<const Path::Verb> verbs) {
  for (const Path::Verb verb : verbs) {
    if (verb == Path::Verb::Move) break;
    if (verb == Path::Verb::Close) return true;
  }
  return false;
}

// Leads the stroker along the path. False when it ran out of memory.
bool Trace(FT_Stroker stroker, const Path& path) {
  const PointF* points = path.points().data();
  const auto next_point = [&points] { return ToSubpixels(*points++); };
  FT_Error error = FT_Err_Ok;
  FT_Vector start{};
  bool has_length = false;  // the stroker cannot end a figure that went nowhere
  const auto end_figure = [&] {
    if (has_length) error |= FT_Stroker_EndSubPath(stroker);
    has_length = false;
  };
  // Compares rounded points, so a move too small to change a subpixel counts as going nowhere.
  const auto leaves_start = [&start](FT_Vector point) { return point.x != start.x || point.y != start.y; };

  for (size_t i = 0; i < path.verbs().size() && !error; ++i) {
    switch (path.verbs()[i]) {
      case Path::Verb::Move:
        end_figure();
        start = next_point();
        // The stroker must know at the start whether the figure stays open, to choose caps or a
        // join, hence the look ahead.
        error |= FT_Stroker_BeginSubPath(stroker, &start, !IsClosed(path.verbs().subspan(i + 1)));
        break;
      case Path::Verb::Line: {
        FT_Vector end = next_point();
        has_length |= leaves_start(end);
        error |= FT_Stroker_LineTo(stroker, &end);
        break;
      }
      case Path::Verb::Cubic: {
        // Braces evaluate left to right, so the points are taken in path order. All three are
        // tested below, as a loop may end where it started and still have length.
        FT_Vector curve[] = {next_point(), next_point(), next_point()};
        has_length |= std::ranges::any_of(curve, leaves_start);
        error |= FT_Stroker_CubicTo(stroker, &curve[0], &curve[1], &curve[2]);
        break;
      }
      case Path::Verb::Close:
        // This also clears `has_length`, so the next Move, or the end of the path, does not end
        // the figure twice.
        end_figure();
        break;
    }
  }
  end_figure();
  return !error;
}

void ReportSpans(int y, int count, const FT_Span* spans, void* handler) {
  for (const FT_Span& span : std::span(spans, static_cast<size_t>(count))) {
    if (span.coverage)
      (*static_cast<const Outline::RunHandler*>(handler))(span.x, y, span.len, span.coverage);
  }
}

}  // namespace

Outline Outline::Fill(const Path& path, const Transform& transform) {
  Outline outline;
  if (path.points().size() > FT_OUTLINE_POINTS_MAX) return outline;
  const PointF* points = path.points().data();
  for (const Path::Verb verb : path.verbs()) {
    // FreeType closes every contour itself, and a Close has no point to consume.
    if (verb == Path::Verb::Close) continue;
    if (verb == Path::Verb::Move) outline.EndContour();
    if (verb == Path::Verb::Cubic) {
      outline.Append(transform.Map(*points++), FT_CURVE_TAG_CUBIC);
      outline.Append(transform.Map(*points++), FT_CURVE_TAG_CUBIC);
    }
    outline.Append(transform.Map(*points++), FT_CURVE_TAG_ON);
  }
  outline.EndContour();
  return outline;
}

Outline Outline::Stroke(const Path& path, float width, const Transform& transform) {
  Outline outline;
  FT_Stroker stroker = nullptr;
  if (FT_Stroker_New(FreeTypeLibrary(), &stroker) != FT_Err_Ok) return outline;
  // FreeType takes a radius, hence half the width. It is in the path's own units, so the transform
  // applied afterwards scales the line's thickness too.
  FT_Stroker_Set(stroker, ToSubpixels({width / 2, 0}).x, FT_STROKER_LINECAP_BUTT,
                 FT_STROKER_LINEJOIN_MITER_FIXED, kMiterLimit);

  FT_UInt point_count = 0;
  FT_UInt contour_count = 0;
  if (Trace(stroker, path) && FT_Stroker_GetCounts(stroker, &point_count, &contour_count) == FT_Err_Ok &&
      point_count > 0 && point_count <= FT_OUTLINE_POINTS_MAX) {
    outline.points_.resize(point_count);
    outline.tags_.resize(point_count);
    outline.contour_ends_.resize(contour_count);
    // The arrays must have their final size first, since the export writes straight through the
    // view's pointers.
    FT_Outline view = outline.View();
    view.n_points = 0;  // the stroker appends
    view.n_contours = 0;
    FT_Stroker_Export(stroker, &view);
    outline.MapPoints(transform);
  }
  FT_Stroker_Done(stroker);
  return outline;
}

Outline Outline::Glyph(const FT_Outline& glyph, PointF origin, const Transform& transform) {
  Outline outline;
  if (glyph.n_points <= 0) return outline;
  outline.points_.assign(glyph.points, glyph.points + glyph.n_points);
  outline.tags_.assign(glyph.tags, glyph.tags + glyph.n_points);
  outline.contour_ends_.assign(glyph.contours, glyph.contours + glyph.n_contours);
  // The flip comes first, then the transform: with the origin at y = 30, a point 10 above the
  // baseline lands at 20.
  outline.MapPoints(transform * Transform{.yy = -1, .dx = origin.x, .dy = origin.y});
  return outline;
}

Rect Outline::Bounds() const {
  const FT_Outline view = View();
  FT_BBox box;
  // The control box also holds the curves' control points, so it may exceed the shape but never
  // cuts it.
  FT_Outline_Get_CBox(&view, &box);
  const auto down = [](FT_Pos position) { return static_cast<int>(position >> kSubpixelShift); };
  // Minimums round down and maximums up: -0.25 to 2.25 pixels gives -1 to 3, while exactly 2 stays
  // 2.
  return {down(box.xMin), down(box.yMin), down(box.xMax + kSubpixels - 1), down(box.yMax + kSubpixels - 1)};
}

void Outline::Rasterize(const Rect& clip, const RunHandler& handler) const {
  const Rect area = clip.Intersection(Bounds());
  if (area.empty()) return;
  FT_Outline view = View();
  FT_Raster_Params parameters{};
  // Direct mode calls `gray_spans` instead of filling a bitmap. The clip box matters to handlers
  // such as Mask::Add, which write to the reported positions unchecked.
  parameters.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  parameters.gray_spans = ReportSpans;
  parameters.user = const_cast<RunHandler*>(&handler);
  parameters.clip_box = {area.left, area.top, area.right, area.bottom};
  FT_Outline_Render(FreeTypeLibrary(), &view, &parameters);
}

void Outline::Append(PointF point, char tag) {
  points_.push_back(ToSubpixels(point));
  tags_.push_back(tag);
}

void Outline::EndContour() {
  // Stores the index of the contour's last point. Nothing is stored before the first Move, when
  // there are no points.
  if (!points_.empty()) contour_ends_.push_back(static_cast<int16_t>(points_.size() - 1));
}

void Outline::MapPoints(const Transform& transform) {
  for (FT_Vector& point : points_) point = ToSubpixels(transform.Map(ToPixels(point)));
}

FT_Outline Outline::View() const {
  // The casts only satisfy FreeType's non-const fields. Without flags, the fill follows the
  // non-zero winding rule.
  return {.n_contours = static_cast<int16_t>(contour_ends_.size()),
          .n_points = static_cast<int16_t>(points_.size()),
          .points = const_cast<FT_Vector*>(points_.data()),
          .tags = const_cast<char*>(tags_.data()),
          .contours = const_cast<int16_t*>(contour_ends_.data()),
          .flags = FT_OUTLINE_NONE};
}

}  // namespace gfx
