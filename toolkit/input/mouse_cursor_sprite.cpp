#include "toolkit/input/mouse_cursor_sprite.h"

#include <algorithm>
#include <utility>

#include "platform/protocols/pointer_driver.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/theme.h"

namespace foyer {
namespace {

constexpr int kEdge = 2;
constexpr int kStripsPerImage = 5;

int KeptInside(int position, int size, int screen_size) {
  return std::max(std::min(position, screen_size - size), 0);
}

}  // namespace

CMouseCursorSprite::CMouseCursorSprite(CView* parent, std::function<void(gfx::Point)> on_moved)
    : CWidget(parent), image_view_(CView::Create(GetView())), on_moved_(std::move(on_moved)) {
  GetView()->SetBackgroundColor(theme::kSpriteFrame);
  image_view_->SetBackgroundColor(theme::kSpriteGround);
  image_view_->SetDrawBackgroundImage(true);
  for (CView* view : {GetView(), image_view_}) {
    view->SetFocusable(true);
    view->SetPointerTarget(true);
  }
}

void CMouseCursorSprite::Update(const gfx::Rect& area, ByteSpan pixels) {
  if (area.height() != 0) strip_height_ = area.height() / kStripsPerImage;
  if (!IsDragged()) GetView()->SetPosition(area.left - kEdge, area.top - strip_height_);
  GetView()->SetSize(area.width() + 2 * kEdge, strip_height_ + area.height() + kEdge);
  image_view_->SetPosition(kEdge, strip_height_);
  image_view_->SetSize(area.width(), area.height());
  image_view_->SetImageFromBuffer(pixels, PointerDriverProtocol::kGuid);
}

void CMouseCursorSprite::OnPointerDown(const PointerEvent& event) {
  pressed_ = true;
  if (event.target != GetView()) return CWidget::OnPointerDown(event);
  grip_ = {event.x, event.y};
  GetView()->BringToFront();
}

void CMouseCursorSprite::OnPointerDrag(const PointerEvent& event) {
  CView* const view = GetView();
  if (grip_) view->SetPosition(view->GetX() + event.x - grip_->x, view->GetY() + event.y - grip_->y);
}

void CMouseCursorSprite::OnPointerUp(const PointerEvent& event) {
  CWidget::OnPointerUp(event);
  pressed_ = false;
  CView* const view = GetView();
  view->SetPosition(KeptInside(view->GetX(), view->GetWidth(), gScreenWidth),
                    KeptInside(view->GetY(), view->GetHeight(), gScreenHeight));
  on_moved_(image_view_->GetBounds().origin());
  grip_.reset();
}

}  // namespace foyer
