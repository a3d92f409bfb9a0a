#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/gfx/paint.h"
#include "platform/gfx/path.h"
#include "platform/gfx/raster/mask.h"

namespace gfx {

// The coverage of shapes that are drawn again and again, such as the frame, the shadow and the chevron of
// every drop-down, kept so that each is stroked, rasterised and blurred once. A shape is known by its path in
// the canvas's own coordinates and by how it is drawn; it only ever moves by whole pixels, which leave its
// coverage as it is.
class ShapeCache {
 public:
  struct Shape {
    const Path& path;
    float stroke_width;  // 0 for a fill
    Blur blur;
    bool anti_alias;
  };

  // The mask of the shape, which `make` gives when it is not kept yet. Good until the next call.
  const Mask& Find(const Shape& shape, const std::function<Mask()>& make);

  // A mask larger than this is made afresh each time: a large one is rare, and would crowd out the others.
  static constexpr size_t kMaxMaskBytes = 128 * 1024;
  static constexpr size_t kMaxBytes = 2 * 1024 * 1024;

 private:
  struct Entry {
    uint64_t hash;
    std::vector<Path::Verb> verbs;
    std::vector<PointF> points;
    float stroke_width;
    Blur blur;
    bool anti_alias;
    Mask mask;

    bool Matches(uint64_t other_hash, const Shape& shape) const;
  };

  void Forget(std::list<Entry>::iterator entry);

  // The most recently used first, and by hash. Of two shapes with one hash, only the later is kept.
  std::list<Entry> entries_;
  std::unordered_map<uint64_t, std::list<Entry>::iterator> by_hash_;
  size_t bytes_ = 0;
  Mask uncached_;
};

ShapeCache& GetShapeCache();

}  // namespace gfx
