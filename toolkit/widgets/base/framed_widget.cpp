#include "toolkit/widgets/base/framed_widget.h"

#include "platform/gfx/canvas.h"

namespace foyer {
namespace {

// The shadow fades out this many pixels short of the view's edge.
constexpr int kShadowClearance = 2;
constexpr float kOutlineWidth = 1;

}  // namespace

CFramedWidget::CFramedWidget(CView* parent, const Frame& frame) : frame_(frame) {
  CView* view = CView::Create(parent);
  view->SetHasContent(true);
  body_ = CView::Create(view);
  // A new view is at the origin, and has nobody yet to tell that it stays there.
  if (frame_.margin_x != 0 || frame_.margin_y != 0) body_->SetPosition(frame_.margin_x, frame_.margin_y);
  body_->SetClipChildren(true);
  view->SetListener(this);
  parent->NotifyChildAdded(view);
}

void CFramedWidget::Paint(gfx::Canvas& canvas) {
  const CView& view = *GetView();
  const gfx::RectF box = gfx::Rect::FromSize(0, 0, view.GetWidth(), view.GetHeight()).Inflated(-frame_.inset);
  if (box.empty()) return;
  const auto radius = static_cast<float>(frame_.corner_radius);

  const bool shadow = view.GetDrawShadow() && ShadowShows();
  const auto fill = [&] { canvas.FillRoundRect(box, radius, {.color = frame_.fill_color}); };
  // Square, the fill and the frame share no pixel, and a fill drawn first can be laid as the view's ground.
  const bool fill_first = view.GetDrawFill() && !shadow && !(radius > 0);
  if (fill_first) fill();
  if (shadow) {
    const gfx::Blur blur{frame_.inset - kShadowClearance, gfx::BlurStyle::Outer};
    canvas.FillRoundRect(box, radius, {.color = frame_.shadow_color, .blur = blur});
  }
  if (view.GetDrawFrame()) {
    // On the pixels just outside the box it is crisp, and an opaque fill leaves it whole.
    canvas.StrokeRoundRect(box.Inflated(kOutlineWidth / 2), radius, kOutlineWidth,
                           {.color = frame_.frame_color});
  }
  if (view.GetDrawFill() && !fill_first) fill();
}

// The shadow's halo reaches as far out as its blur. One of a pixel, around square corners, lies wholly under
// the frame, which an opaque frame colour leaves nothing of.
bool CFramedWidget::ShadowShows() const {
  return !GetView()->GetDrawFrame() || gfx::AlphaOf(frame_.frame_color) != gfx::kOpaque ||
         frame_.corner_radius > 0 || frame_.inset - kShadowClearance > static_cast<int>(kOutlineWidth);
}

void CFramedWidget::OnPointerDown(const PointerEvent& event) {
  if (move_drag_) {
    GetView()->BringToFront();
    GetMoveTracker().StartCapture();
  } else if (drag_scroll_) {
    GetScrollTracker().StartCapture();
  } else if (kinetic_) {
    GetScroller().Start();
  } else {
    CWidget::OnPointerDown(event);
  }
}

void CFramedWidget::OnPointerUp(const PointerEvent& event) {
  if (move_drag_) {
    GetMoveTracker().EndCapture();
    CWidget::OnPointerUp(event);  // The container puts the widget in its new place.
  } else if (drag_scroll_) {
    GetScrollTracker().EndCapture();
  } else if (kinetic_) {
    GetScroller().Stop();
  } else {
    CWidget::OnPointerUp(event);
  }
}

void CFramedWidget::OnWidthChanged() { body_->SetWidth(GetView()->GetWidth() - 2 * frame_.margin_x); }

void CFramedWidget::OnHeightChanged() { body_->SetHeight(GetView()->GetHeight() - 2 * frame_.margin_y); }

CFramedWidget::Motion& CFramedWidget::GetMotion() {
  if (!motion_) motion_ = std::make_unique<Motion>(GetView());
  return *motion_;
}

void CFramedWidget::Recolor(gfx::Color& field, gfx::Color color) {
  if (field == color) return;
  field = color;
  // Many widgets have colours for a frame that they never draw.
  if (GetView()->GetDrawFrame() || GetView()->GetDrawFill()) GetView()->RequestRedraw();
}

}  // namespace foyer
