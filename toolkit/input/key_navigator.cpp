#include "toolkit/input/key_navigator.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "toolkit/app/application.h"
#include "toolkit/app/compositor.h"

namespace foyer {
namespace {

template <typename Iterator>
CView* FirstEnabled(Iterator first, Iterator last) {
  const auto found = std::find_if(first, last, [](const auto& node) { return node.enabled; });
  return found == last ? nullptr : found->view;
}

}  // namespace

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
  const auto next = std::next(index_.find(focused_)->second);
  return next == nodes_.end() ? focused_ : next->view;
}

void CKeyNavigator::Register(CView* view, bool enabled) {
  if (!view) return;
  const auto [entry, added] = index_.try_emplace(view);
  if (added) entry->second = nodes_.insert(nodes_.end(), {view, enabled});
  entry->second->enabled = enabled;
}

void CKeyNavigator::Forget(CView* view) {
  const auto entry = index_.find(view);
  if (entry == index_.end()) return;
  if (focused_ == view) focused_ = nullptr;
  nodes_.erase(entry->second);
  index_.erase(entry);
}

void CKeyNavigator::Reset() {
  if (!GetGuiApplication().IsQuitting()) Unfocus(focused_);
  focused_ = nullptr;
  nodes_.clear();
  index_.clear();
}

bool CKeyNavigator::IsEnabled(CView* view) const {
  const auto entry = index_.find(view);
  return entry != index_.end() && entry->second->enabled;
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
  if (nodes_.empty()) return nullptr;
  const Nodes::const_iterator focused = focused_ ? index_.find(focused_)->second : nodes_.end();
  switch (kind) {
    case FocusTarget::Previous:
      return focused_ ? FirstEnabled(std::make_reverse_iterator(focused), nodes_.rend()) : nullptr;
    case FocusTarget::Next:
      return focused_ ? FirstEnabled(std::next(focused), nodes_.end()) : nullptr;
    case FocusTarget::First:
      return nodes_.front().view;
    case FocusTarget::Last:
      return nodes_.back().view;
    case FocusTarget::LastEnabled:
      return FirstEnabled(nodes_.rbegin(), nodes_.rend());
    case FocusTarget::FirstEnabled:
      return FirstEnabled(nodes_.begin(), nodes_.end());
    case FocusTarget::Current:
      return focused_;
  }
  return nullptr;
}

void CKeyNavigator::ReorderViews(std::span<CView* const> views) {
  const auto is_listed = [views](const Node& node) {
    return std::ranges::find(views, node.view) != views.end();
  };
  const auto after_run = std::find_if_not(std::ranges::find_if(nodes_, is_listed), nodes_.end(), is_listed);
  for (const CView* view : views) {
    if (const auto entry = index_.find(view); entry != index_.end())
      nodes_.splice(after_run, nodes_, entry->second);
  }
}

void CKeyNavigator::InsertViewsAfter(CView* anchor, std::span<CView* const> views) {
  const auto entry = index_.find(anchor);
  if (entry == index_.end()) return;
  auto previous = entry->second;
  for (CView* view : views) {
    if (!view || view == anchor) continue;
    Register(view, true);
    const auto node = index_.find(view)->second;
    nodes_.splice(std::next(previous), nodes_, node);
    previous = node;
  }
}

void CKeyNavigator::RemoveViewsAfter(CView* anchor, std::span<CView* const> views) {
  if (!index_.contains(anchor)) return;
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
