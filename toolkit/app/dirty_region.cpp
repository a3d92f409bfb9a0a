#include "toolkit/app/dirty_region.h"

namespace foyer {

bool DirtyRegion::Add(const gfx::Rect& area) {
  gfx::Rect grown = area.Intersection(screen_);
  if (grown.empty()) return false;

  // Each union may reach rectangles that were passed already, so the search starts again.
  for (size_t index = 0; index < count_;) {
    if (!rects_[index].Intersects(grown)) {
      ++index;
      continue;
    }
    grown = grown.Union(rects_[index]);
    rects_[index] = rects_[--count_];
    index = 0;
  }

  if (count_ == kCapacity) {
    count_ = 0;
    grown = screen_;
  }
  rects_[count_++] = grown;
  return true;
}

}  // namespace foyer
