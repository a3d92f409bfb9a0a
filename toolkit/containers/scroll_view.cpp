#include "toolkit/containers/scroll_view.h"

#include <algorithm>

#include "toolkit/app/application.h"
#include "toolkit/theme.h"

namespace foyer {
namespace {

constexpr int kThumbWidth = 3;
constexpr int kThumbDistanceFromRight = 10;
constexpr int kShortestThumb = 10;

}  // namespace

CScrollView::CScrollView(CView* parent, Orientation axis)
    : CWidget(parent),
      axis_(axis),
      scroller_(IsVertical() ? DragAxes::Vertical : DragAxes::Horizontal),
      thumb_(CView::Create(GetView())) {
  GetView()->SetClipChildren(true);
  GetView()->SetPointerTarget(true);
  thumb_->SetBackgroundColor(theme::kScrollThumb);
  thumb_->SetVisible(false);
}

void CScrollView::SetAxis(Orientation axis) {
  axis_ = axis;
  scroller_.SetAxes(IsVertical() ? DragAxes::Vertical : DragAxes::Horizontal);
  range_update_.RequestUpdate();
}

void CScrollView::SetContent(CView* content) {
  if (content_) {
    content_->RemoveChangeSubscriber(range_update_);
    content_->RemoveChangeSubscriber(thumb_update_);
  }
  content_ = content;
  scroller_.SetTarget(content);
  content->AddChangeSubscriber(range_update_, ViewChange::Size);
  content->AddChangeSubscriber(thumb_update_, ViewChange::Y);
  thumb_->BringToFront();
  range_update_.RequestUpdate();
}

int CScrollView::GetMinimumPosition() const {
  if (!content_) return 0;
  const CView& viewport = *GetView();
  return std::min(0, IsVertical() ? viewport.GetHeight() - content_->GetHeight()
                                  : viewport.GetWidth() - content_->GetWidth());
}

int CScrollView::ClampPosition(int position) const { return std::clamp(position, GetMinimumPosition(), 0); }

gfx::Rect CScrollView::GetThumbBounds() const {
  const int64_t hidden = -GetMinimumPosition();
  const int64_t visible = GetView()->GetHeight();
  if (!IsVertical() || hidden == 0 || visible <= 0) return {};
  const int64_t whole = visible + hidden;
  const int64_t length =
      std::min(std::max<int64_t>(visible - hidden * visible / whole, kShortestThumb), visible);
  const int64_t top = std::clamp<int64_t>(visible * -content_->GetY() / whole, 0, visible - length);
  return gfx::Rect::FromSize(GetView()->GetWidth() - kThumbDistanceFromRight, static_cast<int>(top),
                             kThumbWidth, static_cast<int>(length));
}

void CScrollView::OnPointerDown(const PointerEvent& /*event*/) {
  // The event's position is relative to whichever row was hit. The thumb is taken at its right and bottom
  // edges as well as on its own pixels.
  const gfx::Point pointer = GetGuiApplication().GetPointerPosition();
  const gfx::Rect thumb = GetThumbBounds().Translated(GetView()->GetAbsoluteX(), GetView()->GetAbsoluteY());
  if (thumb.Union(thumb.Translated(1, 1)).Contains(pointer)) {
    scroller_.StartThumbDrag(-static_cast<double>(content_->GetHeight()) / GetView()->GetHeight());
  } else {
    scroller_.Start();
  }
}

void CScrollView::OnPointerUp(const PointerEvent& event) {
  scroller_.Stop();
  CWidget::OnPointerUp(event);
}

void CScrollView::OnEvent(ViewEvent event) {
  switch (event) {
    case ViewEvent::ChildResized:
    case ViewEvent::Left:
    case ViewEvent::Right:
    case ViewEvent::Up:
    case ViewEvent::Down:
    case ViewEvent::RevealFocus:
    case ViewEvent::NextField:
    case ViewEvent::PageUp:
    case ViewEvent::PageDown:
    case ViewEvent::First:
    case ViewEvent::Last:
    case ViewEvent::FocusGained:
    case ViewEvent::FocusLost:
      GetView()->PostEventToAncestors(event);
      break;
    default:
      break;
  }
}

void CScrollView::UpdateRange() {
  if (!content_) return;
  const int minimum = GetMinimumPosition();
  if (IsVertical()) {
    scroller_.SetBounds({.min_y = minimum, .max_y = 0});
    if (content_->GetY() < minimum) content_->SetY(minimum);
  } else {
    scroller_.SetBounds({.min_x = minimum, .max_x = 0});
    if (content_->GetX() < minimum) content_->SetX(minimum);
  }
  PlaceThumb();
}

void CScrollView::PlaceThumb() {
  const gfx::Rect bounds = GetThumbBounds();
  thumb_->SetVisible(!bounds.empty());
  thumb_->SetPosition(bounds.left, bounds.top);
  thumb_->SetSize(bounds.width(), bounds.height());
}

}  // namespace foyer
