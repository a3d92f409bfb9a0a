#pragma once

#include <cstdint>

#include "toolkit/views/layout_manager.h"

namespace foyer {

enum class Orientation : uint8_t { Horizontal, Vertical };

// Stacks the children along one axis and leaves the other alone. Those that are hidden, or have
// no-parent-relayout set, take no room. The setters take effect at the view's next layout.
class CListLayout : public CLayoutManager {
 public:
  explicit CListLayout(Orientation orientation = Orientation::Vertical) : orientation_(orientation) {}

  void SetOrientation(Orientation orientation) { orientation_ = orientation; }
  // Where the first child goes.
  void SetStart(int start) { start_ = start; }
  void SetSpacing(int spacing) { spacing_ = spacing; }

  void LayoutChildren(CView* view) override;

 private:
  Orientation orientation_;
  int start_ = 0;
  int spacing_ = 0;
};

}  // namespace foyer
