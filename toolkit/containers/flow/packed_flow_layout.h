#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/gfx/geometry.h"
#include "toolkit/views/layout_manager.h"
#include "toolkit/widgets/style/widget_style.h"

namespace foyer {

// Puts each child at the first place where it overlaps no other, hidden ones included. A child with
// no-parent-relayout set is pinned: it stays where it is, and the others go around it.
class CPackedFlowLayout final : public CLayoutManager {
 public:
  enum class Corner : uint8_t { TopLeft, BottomRight };

  // Takes the insets and spacings of a style sheet. Like SetCorner, it shows at the view's next layout.
  void SetGaps(const LayoutParameters& parameters);
  // From the bottom right, the last child comes first and the gaps are fixed, as for the buttons of a dialog.
  void SetCorner(Corner corner) { corner_ = corner; }

  // Of the children before the first hidden one, with the inset above and below them.
  int GetContentHeight() const { return content_height_; }

  void LayoutChildren(CView* view) override;
  // Rows fill the width; only from the bottom do they depend on the height.
  bool FollowsExtent(ViewChange extent) const override {
    return extent != ViewChange::Height || corner_ == Corner::BottomRight;
  }

  // Called at the end of each layout, for an owner that takes the height of its content.
  std::function<void()> on_laid_out;

 private:
  // The boxes that a child may not overlap. A row holds a few children, whose boxes the layout keeps itself;
  // only more than that take room from the heap.
  class Obstacles {
   public:
    void Clear() {
      count_ = 0;
      more_.clear();
    }
    void Add(const gfx::Rect& box);
    // The first that overlaps `box`, or null.
    const gfx::Rect* FindOverlap(const gfx::Rect& box) const;

   private:
    static constexpr size_t kKept = 8;
    std::array<gfx::Rect, kKept> kept_{};
    size_t count_ = 0;
    std::vector<gfx::Rect> more_;
  };

  gfx::Point FindPlace(const CView& view, const CView& child) const;
  int MeasureContentHeight(const CView& view) const;

  gfx::Point inset_;
  gfx::Point spacing_;
  Corner corner_ = Corner::TopLeft;
  int content_height_ = 0;
  Obstacles obstacles_;  // kept between layouts for its storage only
};

}  // namespace foyer
