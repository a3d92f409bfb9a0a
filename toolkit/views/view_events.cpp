// How input, focus and events find a view, and how it hands them to its widget.
#include "toolkit/views/view.h"

namespace foyer {
namespace {

struct Direction {
  CView* (CView::*onward)() const;
  CView* (CView::*inward)() const;
};

// Goes depth first through start and its onward siblings, testing a view before its descendants.
// In each view the focus scope comes first: with children A, B, C and scope B, a forward search
// tries B, C, then A, B, C.
CView* FindFocusable(CView* start, const Direction& direction) {
  for (CView* view = start; view; view = (view->*direction.onward)()) {
    // This skips the descendants too, while those of a disabled view are still searched.
    if (!view->GetVisible()) continue;
    if (view->GetListener() && view->GetFocusable() && view->GetEnabled()) return view;
    CView* const scope = view->GetFocusScope();
    CView* const child = (view->*direction.inward)();
    if (CView* found = FindFocusable(scope, direction)) return found;
    // The search from the scope has already covered this row, or both are null.
    if (child == scope) continue;
    if (CView* found = FindFocusable(child, direction)) return found;
  }
  return nullptr;
}

}  // namespace

template <typename Result, typename... Parameters, typename... Arguments>
Result CView::CallListener(Result (CWidget::*operation)(Parameters...), const Arguments&... arguments) {
  // Without a widget a bool result is false, so a key action counts as not handled.
  if (!listener_) return Result();
  const KeepAlive keep_alive(this);
  // The call may replace the listener, so this reference keeps the widget alive until it returns.
  const RefPtr<CWidget> listener = listener_;
  return (listener.get()->*operation)(arguments...);
}

CView* CView::GetFocusScope() const {
  CView* scope = PeekRare().focus_scope.get();
  // The stored view may have been moved elsewhere since; it counts only while it is below this
  // one.
  return scope && scope->IsDescendantOf(this) ? scope : nullptr;
}

void CView::SetFocusScope(CView* view) {
  // Clearing a scope that was never set allocates nothing.
  if (view || rare_) EditRare().focus_scope = view;
}

CView* CView::FindNextFocusable(CView* start) {
  return FindFocusable(start, {&CView::GetNextSibling, &CView::GetFirstChild});
}

CView* CView::FindPrevFocusable(CView* start) {
  return FindFocusable(start, {&CView::GetPrevSibling, &CView::GetLastChild});
}

void CView::UpdateChainHighlight() {
  if (!chain_highlight_enabled_) return;
  const KeepAlive keep_alive(this);
  const auto highlight = [](CView* view, bool on) {
    if (!view) return;
    view->highlighted_ = on;
    view->CallListener(&CWidget::UpdateHighlight);
  };
  Rare& rare = EditRare();
  // The field is emptied before the old widget is called, and the temporary reference holds the
  // old view until that call ends.
  highlight(std::exchange(rare.highlighted_child, nullptr).get(), false);

  CView* last = GetFocusScope();
  while (last && last->GetFocusScope()) last = last->GetFocusScope();
  rare.highlighted_child = last;
  highlight(last, true);
}

CView* CView::HitTest(int x, int y, bool pointer_targets_only) {
  // The point is in the coordinates of GetBounds. With the parent at (100, 50), (130, 70) becomes
  // (30, 20).
  const gfx::Point origin = parent_ ? parent_->GetBounds().origin() : gfx::Point{};
  return HitTestIn({x - origin.x, y - origin.y}, pointer_targets_only);
}

CView* CView::HitTestIn(gfx::Point in_parent, bool pointer_targets_only) {
  if (!visible_) return nullptr;
  const gfx::Point point{in_parent.x - x_, in_parent.y - y_};
  const bool inside = gfx::Rect{0, 0, width_, height_}.Contains(point);
  // Without clipping, children that stick out of the view can still be hit.
  if (clip_children_ && !inside) return nullptr;
  // Later siblings win where children overlap.
  for (CView* child = last_child_; child; child = child->prev_sibling_) {
    CView* hit = child->HitTestIn(point, pointer_targets_only);
    // A hit that is no pointer target is dropped and earlier siblings are tried. The view that
    // HitTest was called on is never checked this way.
    if (hit && (!pointer_targets_only || hit->pointer_target_)) return hit;
  }
  return inside ? this : nullptr;
}

void CView::Bubble(void (CWidget::*operation)(const PointerEvent&), const PointerEvent& event) {
  // Only the nearest widget gets the event, starting with this view's own; passing it further is
  // up to that widget.
  CView* view = this;
  while (view && !view->listener_) view = view->parent_;
  if (view) view->CallListener(operation, event);
}

void CView::OnClick(const PointerEvent& event) { CallListener(&CWidget::OnClick, event); }

void CView::OnMiddleClick(const PointerEvent& event) { CallListener(&CWidget::OnMiddleClick, event); }

void CView::OnPointerDrag(const PointerEvent& event) { CallListener(&CWidget::OnPointerDrag, event); }

bool CView::OnKeyAction(UiAction action) { return CallListener(&CWidget::OnKeyAction, action); }

void CView::OnFocusGained() { CallListener(&CWidget::OnFocusGained); }

void CView::OnFocusLost() { CallListener(&CWidget::OnFocusLost); }

void CView::OnTimer(uint32_t argument) { CallListener(&CWidget::OnTimer, argument); }

void CView::SendEvent(ViewEvent event) { CallListener(&CWidget::OnEvent, event); }

void CView::BroadcastEvent(ViewEvent event) {
  const RefPtr<CView> self = this;
  SendEvent(event);
  for (const RefPtr<CView>& child : GetChildren()) {
    // An earlier handler may have moved this child to another parent or removed it.
    if (child->parent_ == this) child->BroadcastEvent(event);
  }
}

void CView::PostEventToAncestors(ViewEvent event) {
  CView* view = parent_;
  while (view && !view->listener_) view = view->parent_;
  if (view) view->SendEvent(event);
}

}  // namespace foyer
