// A view's life and its place in the tree.
#include "toolkit/views/view.h"

#include <algorithm>

#include "toolkit/app/compositor.h"
#include "toolkit/input/key_navigator.h"
#include "toolkit/views/layout_manager.h"
#include "toolkit/views/renderer.h"

namespace foyer {

CView::CView() = default;

CView::~CView() {
  GetKeyNavigator().Forget(this);
  // The widget's descendants go first, so it must hear nothing more.
  const RefPtr<CWidget> listener = std::move(listener_);
  layout_ = nullptr;
  // Each child is unlinked before its reference is dropped, so the list never points at a
  // destroyed view. A child held elsewhere lives on, without a parent.
  while (CView* child = first_child_) {
    Unlink(child);
    child->parent_ = nullptr;
    child->Release();
  }
  // The widget may serve another view by now, and that link must stay.
  if (listener && listener->view_ == this) listener->view_ = nullptr;
}

CView* CView::Create(CView* parent) {
  const auto view = MakeRef<CView>();
  view->color_ = parent->color_;
  parent->AddChild(view.get());
  // The plain pointer stays valid after the local reference ends, because AddChild took one for
  // the parent.
  return view.get();
}

std::vector<RefPtr<CView>> CView::GetChildren() const {
  std::vector<RefPtr<CView>> children;
  for (CView* child = first_child_; child; child = child->next_sibling_) children.emplace_back(child);
  return children;
}

bool CView::IsDescendantOf(const CView* ancestor) const {
  for (const CView* view = parent_; view; view = view->parent_) {
    if (view == ancestor) return true;
  }
  return false;
}

bool CView::IsOnDesktop() const {
  const CView* root = GetCompositor().GetRootView();
  return this == root || IsDescendantOf(root);
}

// Puts an unlinked child before `before`, or last when that is null. `previous` refers to the slot
// that must end up holding the child, so one assignment serves both cases. References and
// `parent_` are left to the callers.
void CView::Link(CView* child, CView* before) {
  CView*& previous = before ? before->prev_sibling_ : last_child_;
  child->prev_sibling_ = previous;
  child->next_sibling_ = before;
  (previous ? previous->next_sibling_ : first_child_) = child;
  previous = child;
}

void CView::Unlink(CView* child) {
  (child->prev_sibling_ ? child->prev_sibling_->next_sibling_ : first_child_) = child->next_sibling_;
  (child->next_sibling_ ? child->next_sibling_->prev_sibling_ : last_child_) = child->prev_sibling_;
  child->prev_sibling_ = child->next_sibling_ = nullptr;
}

void CView::AddChild(CView* child) {
  // Taken first, since Detach gives up the old parent's reference, which may be the last one.
  child->AddRef();
  if (child->parent_) child->parent_->Detach(child);
  Link(child, nullptr);
  child->parent_ = this;
  child->NotePlacement();
}

void CView::NotifyChildAdded(CView* child) {
  if (!layout_) return;
  const LayoutBatch batch(this);
  layout_->OnChildAdded(this, child);
  RequestLayout();
}

void CView::RemoveChild(CView* child) {
  if (!child || child->parent_ != this) return;
  // Only removal does this: a child that AddChild moves to another parent keeps its place in the
  // focus list.
  child->LeaveFocusList();
  Detach(child);
}

void CView::RemoveFromParent() {
  if (parent_) parent_->RemoveChild(this);
}

void CView::Detach(CView* child) {
  const LayoutBatch batch(this);
  // Takes over the parent's count without adding to it, so the child may be destroyed on return.
  // The batch, declared earlier, ends after that, and only then is this view arranged.
  const auto reference = RefPtr<CView>::Adopt(child);
  GetCompositor().InvalidateRect(Renderer::Retire(*child));
  NoteChange();
  Unlink(child);
  child->parent_ = nullptr;
  child->layout_order_ = 0;
  if (!layout_) return;
  layout_->OnChildRemoved(this, child);
  UpdateSize(true);
}

void CView::LeaveFocusList() {
  GetKeyNavigator().Forget(this);
  for (CView* child = first_child_; child; child = child->next_sibling_) child->LeaveFocusList();
}

void CView::Restack(CView* child, CView* before) {
  // Also catches a child that is already last when `before` is null, as both sides are then null.
  if (child->parent_ != this || child == before || child->next_sibling_ == before) return;
  Unlink(child);
  Link(child, before);
  child->NotePlacement();
}

void CView::BringChildToFront(CView* child) { Restack(child, nullptr); }

void CView::SendChildToBack(CView* child) { Restack(child, first_child_); }

void CView::BringToFront() {
  if (parent_) parent_->BringChildToFront(this);
  FireChange(ViewChange::Stacking);
}

void CView::SendToBack() {
  if (parent_) parent_->SendChildToBack(this);
}

void CView::ReorderChildren(std::span<CView* const> order) {
  // Works from the back, placing each child before the one placed last. With children A B C D and
  // the order C A, A goes to the end, then C before it: B D C A.
  CView* before = nullptr;
  for (auto child = order.rbegin(); child != order.rend(); ++child) {
    if (!*child || (*child)->parent_ != this) continue;
    Restack(*child, before);
    before = *child;
  }
}

// Where ids repeat, the first match wins, so looking for 0 finds the first view without an id.
CView* CView::FindById(uint32_t id) {
  if (id_ == id) return this;
  for (CView* child = first_child_; child; child = child->next_sibling_) {
    if (CView* found = child->FindById(id)) return found;
  }
  return nullptr;
}

void CView::SetListener(CWidget* listener) {
  // Must come before the assignment, which may release the old widget. Setting the same widget
  // again clears the link and restores it.
  if (listener_ && listener_->view_ == this) listener_->view_ = nullptr;
  listener_ = listener;
  if (listener) listener->view_ = this;
  RequestRedraw();
}

void CView::AddChangeSubscriber(CDeferredUpdateNode& node, ViewChange mask) {
  std::vector<Subscriber>& subscribers = EditRare().subscribers;
  // Nodes that have gone are swept out here, so the list does not grow with dead entries.
  std::erase_if(subscribers, [](const Subscriber& subscriber) { return !subscriber.node; });
  subscribers.push_back({&node, mask});
}

void CView::RemoveChangeSubscriber(const CDeferredUpdateNode& node) {
  if (!rare_) return;
  std::erase_if(rare_->subscribers,
                [&node](const Subscriber& subscriber) { return subscriber.node.get() == &node; });
}

void CView::NotifySubscribers(ViewChange change) {
  // FireChange has checked that `rare_` exists. RequestUpdate must not add or remove subscribers
  // of this view, as that would upset the loop.
  for (const auto& [node, mask] : rare_->subscribers) {
    if (node && (static_cast<uint32_t>(mask) & static_cast<uint32_t>(change)) != 0) node->RequestUpdate();
  }
}

KeepAlive::KeepAlive(CView* view, CView* other) {
  for (CView* start : {view, other}) {
    // Every ancestor needs its own reference, because a child holds none on its parent. Ancestors
    // common to both views are simply held twice.
    for (CView* link = start; link; link = link->GetParent()) views_.emplace_back(link);
  }
}

}  // namespace foyer
