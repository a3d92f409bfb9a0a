/*
 * Packs children by trial: each starts at the chosen corner and jumps past whatever box it
 * overlaps until it is free. Every placed child then becomes an obstacle for those after it, so
 * the order of the walk decides the result. Once all are placed, the height is measured and the
 * owner is called, which may read it through GetContentHeight.
 */
#include "toolkit/containers/flow/packed_flow_layout.h"

#include <algorithm>

#include "toolkit/app/gui_scale.h"

namespace foyer {
namespace {

// When packing from the bottom right: the gap at the right edge, and between children.
constexpr int kRightGap = 10;
constexpr int kLeftwardSpacing = 15;

gfx::Rect BoxAt(gfx::Point place, const CView& child) {
  return gfx::Rect::FromSize(place.x, place.y, child.GetWidth(), child.GetHeight());
}

}  // namespace

void CPackedFlowLayout::SetGaps(const LayoutParameters& parameters) {
  inset_ = {ScaleX(parameters.inset_x), ScaleY(parameters.inset_y)};
  // With a negative one the search would never get past an obstacle.
  spacing_ = {std::max(ScaleX(parameters.spacing_x), 0), std::max(ScaleY(parameters.spacing_y), 0)};
}

void CPackedFlowLayout::LayoutChildren(CView* view) {
  const bool forward = corner_ == Corner::TopLeft;
  CView* const first = forward ? view->GetFirstChild() : view->GetLastChild();
  const auto next = forward ? &CView::GetNextSibling : &CView::GetPrevSibling;

  obstacles_.Clear();
  // Pinned children are collected in a pass of their own, so that children earlier in the order go
  // around them too.
  for (const CView* child = first; child; child = (child->*next)()) {
    if (child->GetNoParentRelayout()) obstacles_.Add(BoxAt({child->GetX(), child->GetY()}, *child));
  }
  for (CView* child = first; child; child = (child->*next)()) {
    if (child->GetNoParentRelayout()) continue;
    const gfx::Point place = FindPlace(*view, *child);
    if (place.x != child->GetX() || place.y != child->GetY()) child->SetPosition(place.x, place.y);
    obstacles_.Add(BoxAt(place, *child));
  }
  content_height_ = MeasureContentHeight(*view);
  if (on_laid_out) on_laid_out();
}

gfx::Point CPackedFlowLayout::FindPlace(const CView& view, const CView& child) const {
  const bool forward = corner_ == Corner::TopLeft;
  const int width = child.GetWidth();
  gfx::Point place =
      forward ? inset_
              : gfx::Point{view.GetWidth() - kRightGap - width, view.GetHeight() - child.GetHeight()};
  while (true) {
    const gfx::Rect* obstacle = obstacles_.FindOverlap(BoxAt(place, child));
    if (!obstacle) return place;
    // With a view 100 wide, inset 5 and spacing 4, a child 40 wide that hits a box from 5 to 65
    // tries x = 69. As 69 + 40 exceeds 100, it goes on at x = 5, 4 below that box. The width is
    // tested only after an overlap, so a child wider than the view still gets a place.
    place.x = forward ? obstacle->right + spacing_.x : obstacle->left - width - kLeftwardSpacing;
    const bool row_is_full = forward ? place.x + width > view.GetWidth() : place.x < 0;
    if (row_is_full) place = {inset_.x, obstacle->bottom + spacing_.y};
  }
}

void CPackedFlowLayout::Obstacles::Add(const gfx::Rect& box) {
  if (count_ < kKept) {
    kept_[count_++] = box;
  } else {
    more_.push_back(box);
  }
}

const gfx::Rect* CPackedFlowLayout::Obstacles::FindOverlap(const gfx::Rect& box) const {
  // Boxes that merely touch must count as free. With a spacing of 0 the next place begins right at
  // the obstacle's edge, and the search would otherwise never leave it.
  const auto overlaps = [&box](const gfx::Rect& other) { return !box.Intersection(other).empty(); };
  // Clear resets only the count, so boxes past count_ are left over from an earlier layout and
  // must not be searched.
  const auto* kept = std::find_if(kept_.begin(), kept_.begin() + count_, overlaps);
  if (kept != kept_.begin() + count_) return kept;
  const auto more = std::ranges::find_if(more_, overlaps);
  return more == more_.end() ? nullptr : &*more;
}

int CPackedFlowLayout::MeasureContentHeight(const CView& view) const {
  const CView* child = view.GetFirstChild();
  if (!child) return 0;
  int top = child->GetY();
  int bottom = top;
  for (; child && child->GetVisible(); child = child->GetNextSibling()) {
    top = std::min(top, child->GetY());
    bottom = std::max(bottom, child->GetY() + child->GetHeight());
  }
  // Children reaching from 5 to 45 with an inset of 5 give 50. Measuring from the topmost child
  // rather than from 0 also suits rows packed from the bottom. The result is 0 if the first child
  // is hidden.
  return bottom == top ? 0 : bottom - top + 2 * inset_.y;
}

}  // namespace foyer
