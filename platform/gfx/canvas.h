#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/font.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/paint.h"
#include "platform/gfx/path.h"
#include "platform/gfx/raster/shape_cache.h"
#include "platform/gfx/transform.h"

namespace gfx {

class Mask;
class Outline;
class Shader;
struct LaidLine;

// Fills in one colour that a canvas handed over instead of painting them, to be laid in this order under
// all that it did paint.
struct Underlay {
  struct Fill {
    Rect area;  // in the bitmap's own coordinates
    Color color = kTransparent;
    constexpr bool operator==(const Fill&) const = default;
  };
  static constexpr size_t kMostFills = 6;

  std::span<const Fill> fills() const { return std::span(all).first(count); }
  Rect Bounds() const {
    Rect bounds;
    for (const Fill& fill : fills()) bounds = bounds.Union(fill.area);
    return bounds;
  }
  bool operator==(const Underlay& other) const { return std::ranges::equal(fills(), other.fills()); }

  std::array<Fill, kMostFills> all{};
  size_t count = 0;
};

// Lines of text in one colour that a canvas handed over instead of painting them, to be laid in this order
// over all that it did paint.
struct TextRuns {
  struct Run {
    std::u16string_view text() const;

    // Its glyphs as laid out when it was handed over, which lines of one text, font and phase share, so
    // that laying it needs no layout again while the glyph cache that holds their coverage lasts. Never null.
    std::shared_ptr<const LaidLine> line;
    PointF origin;  // as given to DrawText
    Point shift;    // of the canvas then
    Font font;
    Color color = kTransparent;
    Rect bounds;                   // of its glyphs, within the clip then
    Point line_at;                 // where the line begins, with the shift taken off
    uint32_t line_generation = 0;  // of the glyph cache

    bool operator==(const Run& other) const {
      return (line == other.line || text() == other.text()) && origin == other.origin &&
             shift == other.shift && font == other.font && color == other.color && bounds == other.bounds;
    }
  };

  Rect Bounds() const {
    Rect bounds;
    for (const Run& run : runs) bounds = bounds.Union(run.bounds);
    return bounds;
  }
  // Into the coordinates of a bitmap on which this one's top left corner lies at `offset`.
  void Move(Point offset) {
    for (Run& run : runs) {
      run.shift = {run.shift.x + offset.x, run.shift.y + offset.y};
      run.bounds = run.bounds.Translated(offset.x, offset.y);
    }
  }
  bool operator==(const TextRuns& other) const { return runs == other.runs; }

  std::vector<Run> runs;
  // Set when something was painted over one of them afterwards, which laying them last would put beneath.
  bool spoiled = false;
};

// Draws into a bitmap, through a transform and a clip. Everything is laid over what is already there.
// A canvas costs next to nothing, so make one on the stack wherever there is drawing to do.
class Canvas {
 public:
  // The bitmap may be empty. It must outlive the canvas and keep its size.
  explicit Canvas(Bitmap& target);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  Bitmap& bitmap() { return target_; }

  // Save remembers the transform and the clip; the matching Restore brings them back.
  void Save();
  void Restore();

  void Translate(int dx, int dy);
  void Scale(float x, float y);
  // Clockwise on the screen.
  void Rotate(float degrees, PointF pivot);

  // Both can only make the clip smaller.
  void ClipRect(const Rect& rect);
  void ClipPath(const Path& path);
  // In the bitmap's own coordinates. Nothing outside it is touched.
  const Rect& clip_bounds() const { return state_.clip; }

  // While set, each fill of whole pixels in one colour, unclipped by paths, that touches nothing painted on
  // the bitmap so far, is handed over to `underlay` instead of painted, while there is room. All that is
  // painted is painted as over a transparent ground, so laying the bitmap over the underlay gives what
  // drawing all of it here would, but for the rounding of blends where they overlap.
  void HandOverFills(Underlay* underlay) { underlay_ = underlay; }
  // While set, each line of text in one colour without a blur, moved by whole pixels and unclipped by paths,
  // whose glyphs touch nothing painted on the bitmap so far nor other text handed over, is handed over to
  // `runs` instead of painted, so that it can be laid straight where the bitmap goes. Glyphs of one line
  // that overlap are then laid one over the other rather than together, which may round otherwise.
  void HandOverText(TextRuns* runs) { text_runs_ = runs; }
  // Lays a line that another canvas handed over, onto the place where that one's bitmap has its top left
  // corner at `offset`, faded by `alpha`.
  void DrawTextRun(const TextRuns::Run& run, Point offset, uint8_t alpha);

  // Lays a colour over the whole clip.
  void Fill(Color color);
  void FillRect(const Rect& rect, Color color);
  void FillRect(const RectF& rect, const Paint& paint);
  // A radius of 0 or less gives square corners.
  void FillRoundRect(const RectF& rect, float radius, const Paint& paint);
  void FillPath(const Path& path, const Paint& paint);

  // A stroke is centred on its outline, with flat ends and mitred corners. A width of 0 is one pixel.
  // For a crisp anti-aliased frame of width 1, put the outline through pixel centres: `rect.Inflated(-0.5f)`.
  void StrokeRect(const RectF& rect, float width, const Paint& paint);
  void StrokeRoundRect(const RectF& rect, float radius, float width, const Paint& paint);
  void StrokePath(const Path& path, float width, const Paint& paint);
  // Without anti-aliasing, a level line of width 1 at y covers exactly row y; likewise an upright one.
  void DrawLine(PointF from, PointF to, float width, const Paint& paint);
  void DrawPolyline(std::span<const PointF> points, float width, const Paint& paint);

  // At its own size, with its top left corner at `position`.
  void DrawBitmap(const Bitmap& bitmap, Point position, const BitmapPaint& paint = {});
  // Stretched, smoothly, over `destination`.
  void DrawBitmap(const Bitmap& bitmap, const Rect& destination, const BitmapPaint& paint = {});
  // The part `source` of it, stretched over `destination`.
  void DrawBitmap(const Bitmap& bitmap, const Rect& source, const Rect& destination,
                  const BitmapPaint& paint = {});

  // One line of text, always anti-aliased, whose baseline begins at `origin`. Returns the x at which it ends.
  float DrawText(std::u16string_view text, PointF origin, const Font& font, const Paint& paint);

 private:
  struct State {
    Transform transform;
    // Set while the transform is no more than a shift by whole pixels, which needs no floating point.
    std::optional<Point> shift = Point{};
    Rect clip;
    size_t clip_mask_count = 0;
  };

  void Concatenate(const Transform& transform);
  void NotePainted(const Rect& area);
  // How much of the bitmap a shape can affect from: the clip, and as far around it as a blur reaches.
  Rect ReachOf(const Paint& paint) const;

  // These take the bitmap's own coordinates.
  void FillPixels(const Rect& rect, const Shader& shader);
  // Fills `rect` in `color`, or hands it over.
  void FillSolid(const Rect& rect, Color color);
  void FillOutline(const Outline& outline, const Paint& paint);
  void FillBlurred(const Mask& shape, const Paint& paint);
  // Fills a shape from the shape cache, when the transform moves it by whole pixels only, it is not clipped
  // by a path and it has one colour. `outline` gives its outline without the transform. False when the shape
  // is for the caller to fill.
  // A square frame of width 1 around whole pixels, as four fills, when the transform moves it by whole
  // pixels and it has one colour: the pixels are those that stroking would give. False otherwise.
  bool StrokePixelFrame(const RectF& rect, float width, const Paint& paint);
  bool FillKeptShape(const ShapeCache::Shape& shape, const Paint& paint,
                     const std::function<Outline()>& outline);
  void FillMask(const Mask& mask, Point offset, const Shader& shader);
  void FillRun(int x, int y, int count, uint8_t coverage, const Shader& shader);
  void CopyBitmap(const Bitmap& bitmap, const Rect& source, Point offset, const BitmapPaint& paint);
  void ResampleBitmap(const Bitmap& bitmap, const Rect& source, const Transform& placement,
                      const BitmapPaint& paint);
  // Room for part of one row, and how to lay it over the bitmap, through the clip paths, once it is filled.
  std::span<Pixel> ScratchRow(int count);
  void BlendClipped(int x, int y, std::span<Pixel> pixels, uint8_t alpha);

  Bitmap& target_;
  State state_;
  std::vector<State> saved_;
  // The last one, if any, is the coverage of all clip paths together.
  std::vector<Mask> clip_masks_;
  std::vector<Pixel> scratch_;
  Underlay* underlay_ = nullptr;
  TextRuns* text_runs_ = nullptr;
};

// Frees the coverage that canvases keep of the shapes that they draw again and again.
void PurgeShapeCache();

// Saves a canvas's transform and clip until the end of the scope.
class ScopedSave {
 public:
  explicit ScopedSave(Canvas& canvas) : canvas_(canvas) { canvas_.Save(); }
  ScopedSave(const ScopedSave&) = delete;
  ScopedSave& operator=(const ScopedSave&) = delete;
  ~ScopedSave() { canvas_.Restore(); }

 private:
  Canvas& canvas_;
};

}  // namespace gfx
