// Where a view is and how large: positions, alignment, automatic sizes and layout.
#include <algorithm>
#include <utility>

#include "toolkit/app/compositor.h"
#include "toolkit/views/layout_manager.h"
#include "toolkit/views/view.h"

namespace foyer {
namespace {

int AlignedPosition(Alignment alignment, int room, int size, int margin) {
  if (alignment == Alignment::Center) return (room - size) / 2;
  return alignment == Alignment::End ? room - margin - size : margin;
}

// How far a span has to move to lie within another. Its start comes first.
int DistanceInto(int start, int end, int outer_start, int outer_end) {
  if (start < outer_start) return outer_start - start;
  return end > outer_end ? outer_end - end : 0;
}

}  // namespace

void CView::SetX(int x) { SetCoordinate(x_, x, ViewChange::X, &CWidget::OnXChanged); }

void CView::SetY(int y) { SetCoordinate(y_, y, ViewChange::Y, &CWidget::OnYChanged); }

void CView::SetWidth(int width) { SetExtent(width_, width, ViewChange::Width, &CWidget::OnWidthChanged); }

void CView::SetHeight(int height) {
  SetExtent(height_, height, ViewChange::Height, &CWidget::OnHeightChanged);
}

void CView::SetPosition(int x, int y) {
  const LayoutBatch batch(parent_);
  SetX(x);
  SetY(y);
}

void CView::SetSize(int width, int height) {
  const LayoutBatch batch(parent_);
  SetWidth(width);
  SetHeight(height);
}

void CView::SetCoordinate(int& coordinate, int value, ViewChange change, void (CWidget::*notify)()) {
  const RefPtr<CView> self = this;
  const bool changed = std::exchange(coordinate, value) != value;
  if (changed) NotePlacement();
  FireChange(change);
  if (listener_) (listener_.get()->*notify)();
  // A move of the parent's layout puts the view where it belongs; one of its alignment may need placing
  // again.
  const bool placed = parent_ && parent_->laying_out_ && !IsAligned();
  if (changed && parent_) parent_->UpdateSize(!no_parent_relayout_ && !placed);
}

void CView::SetExtent(int& extent, int value, ViewChange change, void (CWidget::*notify)()) {
  const RefPtr<CView> self = this;
  // Widgets subtract margins from sizes that may not be set yet.
  value = std::max(value, 0);
  const bool changed = std::exchange(extent, value) != value;
  if (changed) {
    RequestRedraw();
    if (layout_ && (!laying_out_ || layout_->FollowsExtent(change))) RequestLayout();
    Align();
    if (first_child_) AlignChildren();
  }
  FireChange(change);
  if (listener_) (listener_.get()->*notify)();
  if (changed && parent_) parent_->UpdateSize(true);
  if (keep_visible_on_resize_) ScrollIntoView();
}

gfx::Rect CView::GetBounds() const {
  gfx::Rect bounds{0, 0, width_, height_};
  for (const CView* view = this; view; view = view->parent_) bounds = bounds.Translated(view->x_, view->y_);
  return bounds;
}

bool CView::IntersectsScreen() const {
  const CView* root = GetCompositor().GetRootView();
  return root && root->GetBounds().Intersects(GetBounds());
}

void CView::SetHAlign(Alignment alignment) {
  h_align_ = alignment;
  AlignSubtree();
}

void CView::SetVAlign(Alignment alignment) {
  v_align_ = alignment;
  AlignSubtree();
}

void CView::SetMarginX(int margin) {
  SetRare(&Rare::margin_x, margin);
  Align();
}

void CView::SetMarginY(int margin) {
  SetRare(&Rare::margin_y, margin);
  Align();
}

void CView::AlignNow() {
  if (h_align_ != Alignment::None) SetX(AlignedPosition(h_align_, parent_->width_, width_, GetMarginX()));
  if (parent_ && v_align_ != Alignment::None) {
    SetY(AlignedPosition(v_align_, parent_->height_, height_, GetMarginY()));
  }
}

// Few children are aligned: only those are held while they move.
void CView::AlignChildren() {
  for (CView* child = first_child_; child;) {
    if (!child->IsAligned()) {
      child = child->next_sibling_;
      continue;
    }
    const RefPtr<CView> held = child;
    child->AlignNow();
    child = held->next_sibling_;
  }
}

void CView::AlignSubtree() {
  Align();
  for (RefPtr child = first_child_; child; child = child->next_sibling_) child->AlignSubtree();
}

void CView::SetVisible(bool visible) {
  if (std::exchange(visible_, visible) == visible) return;
  const RefPtr<CView> self = this;
  NotePlacement();
  FireChange(ViewChange::Redraw);
  if (layout_) RequestLayout();
  if (!parent_) return;
  // A list closes the gap even when the last of its rows goes, which moves no other.
  if (parent_->layout_) return parent_->UpdateSize(true);
  parent_->RequestLayout();
}

void CView::SetLayout(RefPtr<CLayoutManager> layout) {
  if (!layout) return;
  layout_ = std::move(layout);
  RequestLayout();
}

void CView::UpdateSize(bool relayout) {
  needs_fit_ = needs_fit_ || auto_size_ || auto_width_ || auto_height_;
  needs_layout_ = needs_layout_ || (relayout && HearsOfLayout());
  Arrange();
}

void CView::RequestLayout() {
  needs_layout_ = needs_layout_ || HearsOfLayout();
  Arrange();
}

// What a pass moves asks for no other, but a change of size does, as does one of the view's own that the
// layout follows. Those requests only set flags, so the stack stays flat. A view and children that keep
// growing each other are cut short.
void CView::ArrangeNow() {
  constexpr int kMostPasses = 8;
  const RefPtr<CView> self = this;
  ++layout_holds_;
  for (int pass = 0; pass < kMostPasses && (needs_fit_ || needs_layout_); ++pass) {
    if (std::exchange(needs_layout_, false)) {
      if (const RefPtr<CLayoutManager> layout = layout_) {
        laying_out_ = true;
        layout->LayoutChildren(this);
        laying_out_ = false;
      }
      FireChange(ViewChange::Layout);
    }
    if (std::exchange(needs_fit_, false)) FitToChildren();
  }
  needs_fit_ = needs_layout_ = false;
  --layout_holds_;
}

void CView::FitToChildren() {
  int right = 0;
  int bottom = 0;
  for (const CView* child = first_child_; child; child = child->next_sibling_) {
    if (!child->visible_) continue;
    right = std::max(right, child->x_ + child->width_);
    bottom = std::max(bottom, child->y_ + child->height_);
  }
  if ((auto_size_ || auto_width_) && right != width_) SetWidth(right + GetInsetLeft() + GetInsetRight());
  if ((auto_size_ || auto_height_) && bottom != height_) SetHeight(bottom);
}

CView* CView::GetClippingAncestor() const {
  for (CView* view = parent_; view; view = view->parent_) {
    if (view->clip_children_) return view;
  }
  return GetCompositor().GetRootView();
}

void CView::ScrollIntoView() {
  const CView* ancestor = GetClippingAncestor();
  if (!ancestor) return;
  const gfx::Rect outer = ancestor->GetBounds();
  const gfx::Rect own = GetBounds();
  if (!own.empty() && outer.Contains(own)) return;
  SetPosition(x_ + DistanceInto(own.left, own.right, outer.left, outer.right),
              y_ + DistanceInto(own.top, own.bottom, outer.top, outer.bottom));
}

}  // namespace foyer
