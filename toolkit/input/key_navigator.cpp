#include "toolkit/input/key_navigator.h"

#include <algorithm>
#include <utility>

#include "toolkit/app/application.h"
#include "toolkit/app/compositor.h"

namespace foyer {
void CKeyNavigator::OnKey(UiAction action) {
  if (!focused_) {
    CView* page = GetCompositor().GetPageView();
    if (page && page->IsOnDesktop()) page->OnKeyAction(action);
    return;
  }
  if (GetKeyReceiver()->OnKeyAction(action) || !focused_) return;

  // The handler may have moved the focus; the key goes on from where it is now.
  const KeepAlive keep_alive(focused_);
  for (RefPtr view = focused_->GetParent(); view; view = view->GetParent()) {
    if (view->OnKeyAction(action)) return;
  }
}

CView* CKeyNavigator::GetKeyReceiver() const {
  if (!focused_->GetPassKeysToNext()) return focused_;
  CView* next = focused_->focus_link_.next;
  return next ? next : focused_;
}

CView* CKeyNavigator::FirstEnabled(CView* view, bool forward) {
  while (view && !view->focus_enabled_) view = forward ? view->focus_link_.next : view->focus_link_.previous;
  return view;
}

void CKeyNavigator::Link(CView* view, CView* before) {
  CView::FocusLink& link = view->focus_link_;
  link.previous = before ? before->focus_link_.previous : last_;
  link.next = before;
  (link.previous ? link.previous->focus_link_.next : first_) = view;
  (before ? before->focus_link_.previous : last_) = view;
  view->focus_listed_ = true;
}

void CKeyNavigator::Unlink(CView* view) {
  CView::FocusLink& link = view->focus_link_;
  (link.previous ? link.previous->focus_link_.next : first_) = link.next;
  (link.next ? link.next->focus_link_.previous : last_) = link.previous;
  link.previous = link.next = nullptr;
  view->focus_listed_ = false;
}

void CKeyNavigator::Register(CView* view, bool enabled) {
  if (!view) return;
  if (!IsListed(view)) Link(view, nullptr);
  view->focus_enabled_ = enabled;
}

void CKeyNavigator::Forget(CView* view) {
  if (!IsListed(view)) return;
  if (focused_ == view) focused_ = nullptr;
  Unlink(view);
}

void CKeyNavigator::Reset() {
  if (!GetGuiApplication().IsQuitting()) Unfocus(focused_);
  focused_ = nullptr;
  while (first_) Unlink(first_);
}

void CKeyNavigator::SetFocus(CView* view) {
  if (!IsEnabled(view)) return;
  const RefPtr<CView> keep_alive = view;
  Unfocus(focused_);
  // Losing the focus can commit a value, and that can rebuild the page or put the focus somewhere else.
  if (IsEnabled(view)) Unfocus(focused_);
  if (!IsEnabled(view)) return;
  focused_ = view;
  view->OnFocusGained();
}

void CKeyNavigator::Unfocus(CView* view) {
  if (view && view == focused_) std::exchange(focused_, nullptr)->OnFocusLost();
}

void CKeyNavigator::FocusFirst() { SetFocus(GetFocusTarget(FocusTarget::FirstEnabled)); }

void CKeyNavigator::EnsureFocus() {
  if (!IsEnabled(focused_)) FocusFirst();
}

CView* CKeyNavigator::GetFocusTarget(FocusTarget kind) const {
  if (!first_) return nullptr;
  switch (kind) {
    case FocusTarget::Previous:
      return focused_ ? FirstEnabled(focused_->focus_link_.previous, false) : nullptr;
    case FocusTarget::Next:
      return focused_ ? FirstEnabled(focused_->focus_link_.next, true) : nullptr;
    case FocusTarget::First:
      return first_;
    case FocusTarget::Last:
      return last_;
    case FocusTarget::LastEnabled:
      return FirstEnabled(last_, false);
    case FocusTarget::FirstEnabled:
      return FirstEnabled(first_, true);
    case FocusTarget::Current:
      return focused_;
  }
  return nullptr;
}

void CKeyNavigator::ReorderViews(std::span<CView* const> views) {
  const auto is_given = [views](const CView* view) { return std::ranges::find(views, view) != views.end(); };
  CView* after_run = first_;
  while (after_run && !is_given(after_run)) after_run = after_run->focus_link_.next;
  while (after_run && is_given(after_run)) after_run = after_run->focus_link_.next;
  for (CView* view : views) {
    if (!IsListed(view)) continue;
    Unlink(view);
    Link(view, after_run);
  }
}

void CKeyNavigator::InsertViewsAfter(CView* anchor, std::span<CView* const> views) {
  if (!IsListed(anchor)) return;
  CView* previous = anchor;
  for (CView* view : views) {
    if (!view || view == anchor || view == previous) continue;
    Register(view, true);
    if (previous->focus_link_.next != view) {
      Unlink(view);
      Link(view, previous->focus_link_.next);
    }
    previous = view;
  }
}

void CKeyNavigator::RemoveViewsAfter(CView* anchor, std::span<CView* const> views) {
  if (!IsListed(anchor)) return;
  for (CView* view : views) {
    Unfocus(view);
    Forget(view);
  }
}

CKeyNavigator& GetKeyNavigator() {
  static CKeyNavigator navigator;
  return navigator;
}

}  // namespace foyer
