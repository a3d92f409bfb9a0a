#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gfx/path.h"
#include "platform/gfx/raster/freetype.h"
#include "platform/gfx/transform.h"

namespace gfx {

// A shape in a bitmap's own coordinates and in fixed point, ready for FreeType's rasteriser.
class Outline {
 public:
  // Receives `count` pixels from (x, y) rightwards, all equally covered.
  using RunHandler = std::function<void(int x, int y, int count, uint8_t coverage)>;

  // Each is empty when the shape has more points than FreeType can hold.
  static Outline Fill(const Path& path, const Transform& transform);
  static Outline Stroke(const Path& path, float width, const Transform& transform);
  // A glyph's outline, whose y grows upwards, with its origin at `origin`.
  static Outline Glyph(const FT_Outline& glyph, PointF origin, const Transform& transform);

  // Every pixel that the shape may touch.
  Rect Bounds() const;

  // Reports the covered pixels that lie inside `clip`.
  void Rasterize(const Rect& clip, const RunHandler& handler) const;

 private:
  void Append(PointF point, char tag);
  void EndContour();
  void MapPoints(const Transform& transform);
  // FreeType's view of the outline, good until it changes.
  FT_Outline View() const;

  std::vector<FT_Vector> points_;
  std::vector<char> tags_;
  std::vector<int16_t> contour_ends_;
};

}  // namespace gfx
