#include "toolkit/input/pointer_controller.h"

#include <cstdlib>
#include <utility>

#include "toolkit/input/key_navigator.h"
#include "toolkit/views/image_box.h"

namespace foyer {
namespace {

PointerEvent EventAt(gfx::Point position, const CView* origin, CView* target) {
  const gfx::Rect bounds = origin->GetBounds();
  return {position.x - bounds.left, position.y - bounds.top, target};
}

// A view whose page an earlier call has removed hears no more.
void Deliver(CView* view, void (CView::*operation)(const PointerEvent&), gfx::Point position, CView* target) {
  if (view && view->IsOnDesktop()) (view->*operation)(EventAt(position, view, target));
}

}  // namespace

void CPointerController::SetRootView(CView* root) {
  root_ = root;
  captured_ = hovered_ = nullptr;
  press_.reset();
}

CView* CPointerController::HitTest(gfx::Point position) const {
  return root_ ? root_->HitTest(position.x, position.y, true) : nullptr;
}

void CPointerController::OnMove(gfx::Point position) {
  CView* const hit = HitTest(position);
  const KeepAlive keep_alive(hit);
  press_.reset();
  // A view that went away under the pointer could not put the arrow back.
  if (!hovered_ && !captured_) SetCursorShape(CursorShape::Arrow);
  if (CView* const left = hovered_.get(); left && left != hit) {
    hovered_ = nullptr;
    Deliver(left, &CView::OnPointerLeave, position, left);
  }
  if (captured_) return Deliver(captured_.get(), &CView::OnPointerDrag, position, hit);
  hovered_ = hit;
  Deliver(hit, &CView::OnPointerOver, position, hit);
}

void CPointerController::OnLeftDown(gfx::Point position) {
  CView* const hit = HitTest(position);
  if (!hit) return;
  captured_ = hit;
  press_ = position;
  Deliver(hit, &CView::OnPointerDown, position, hit);
}

void CPointerController::OnLeftUp(gfx::Point position) {
  const auto press = std::exchange(press_, std::nullopt);
  CView* const pressed = std::exchange(captured_, nullptr).get();
  if (!pressed || !pressed->IsOnDesktop()) return;
  CView* const hit = HitTest(position);
  const KeepAlive keep_alive(pressed, hit);

  CView* const focused = GetKeyNavigator().GetFocusedView();
  const bool elsewhere = focused != pressed;
  if (focused && elsewhere) focused->OnDrop(EventAt(position, hit ? hit : focused, hit));
  Deliver(pressed, &CView::OnPointerUp, position, hit);

  if (!press || std::abs(position.x - press->x) > kClickReach ||
      std::abs(position.y - press->y) > kClickReach) {
    return;
  }
  if (elsewhere) GetKeyNavigator().SetFocus(pressed);
  Deliver(pressed, &CView::OnClick, position, hit);
}

// No view acts on the right button itself, but moves are drags while it is held.
void CPointerController::OnRightDown(gfx::Point position) { captured_ = HitTest(position); }

void CPointerController::OnRightUp(gfx::Point /*position*/) { captured_ = nullptr; }

void CPointerController::OnMiddleDown(gfx::Point position) {
  CView* const hit = HitTest(position);
  Deliver(hit, &CView::OnMiddleClick, position, hit);
}

CPointerController& GetPointerController() {
  static CPointerController controller;
  return controller;
}

}  // namespace foyer
