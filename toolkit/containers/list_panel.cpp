#include "toolkit/containers/list_panel.h"

#include "toolkit/app/application.h"
#include "toolkit/app/gui_scale.h"
#include "toolkit/containers/focus_search.h"

namespace foyer {
namespace {

constexpr uint32_t kSlideMs = 700;
// How near to the top right corner the pointer has to come.
constexpr int kCornerReach = 20;

}  // namespace

CListPanel::CListPanel(CView* parent)
    : CWidgetBase(parent), inner_(CView::Create(GetFrameBody())), slide_(kSlideMs, EaseInCubic) {
  inner_->SetVisible(false);
  inner_->SetLayout(layout_);
  inner_->AddChangeSubscriber(registration_, ViewChange::Layout);
  slide_.on_progress = [this](double progress) { OnSlideStep(progress); };
  slide_.on_finished = [this] { OnSlideEnd(); };
}

void CListPanel::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  const WidgetStyle& style = GetStyle();
  const bool vertical = style.layout.orientation == LayoutParameters::kVertical;
  if (vertical || style.layout.orientation == LayoutParameters::kHorizontal) {
    const auto scale = vertical ? ScaleY : ScaleX;
    layout_->SetOrientation(vertical ? Orientation::Vertical : Orientation::Horizontal);
    layout_->SetStart(scale(style.layout.start));
    layout_->SetSpacing(scale(style.layout.spacing));
  }
  // The panel's own view stays in place to feel the pointer, so it must show nothing.
  GetView()->SetBackgroundColor(gfx::kTransparent);
  inner_->SetBackgroundColor(style.background_colors[Look::Normal]);
  style.Images()[Look::Normal].ShowIn(inner_);
  inner_->RequestLayout();
}

void CListPanel::OnPointerOver(const PointerEvent& /*event*/) {
  if (slide_.IsRunning() || shown_) return;
  const gfx::Point pointer = GetGuiApplication().GetPointerPosition();
  const gfx::Rect bounds = GetView()->GetBounds();
  if (pointer.x < bounds.right - kCornerReach || pointer.y > bounds.top + kCornerReach) return;
  home_x_ = GetView()->GetX();
  StartSlide(true);
}

void CListPanel::OnPointerLeave(const PointerEvent& /*event*/) {
  if (slide_.IsRunning() || !shown_) return;
  if (GetGuiApplication().GetPointerPosition().x < GetView()->GetAbsoluteX()) StartSlide(false);
}

void CListPanel::StartSlide(bool in) {
  shown_ = in;
  slide_.Start();
  RegisterChildren();
}

void CListPanel::OnSlideStep(double progress) {
  const int away = home_x_ + GetView()->GetWidth();
  GetView()->SetX(shown_ ? Interpolate(away, home_x_, progress) : Interpolate(home_x_, away, progress));
  inner_->SetVisible(true);
}

void CListPanel::OnSlideEnd() {
  GetView()->SetX(home_x_);
  inner_->SetVisible(shown_);
  if (!shown_) GetKeyNavigator().EnsureFocus();
}

void CListPanel::RegisterChildren() {
  for (CView* child = inner_->GetFirstChild(); child; child = child->GetNextSibling()) {
    if (child->GetFocusable()) GetGuiApplication().RegisterFocusList(child, shown_ && child->GetEnabled());
  }
}

bool CListPanel::OnKeyAction(UiAction action) {
  if (action != UiAction::Up && action != UiAction::Down) return false;
  const auto direction = action == UiAction::Up ? FocusDirection::Backward : FocusDirection::Forward;
  CView* target = FindFocusNeighbour(GetView()->GetFocusScope(), direction, false);
  if (target) GetGuiApplication().SetFocusView(target);
  return target != nullptr;
}

void CListPanel::OnEvent(ViewEvent event) {
  // The pointer may leave straight from a child.
  if (event == ViewEvent::PointerLeft) OnPointerLeave({});
  if (event == ViewEvent::Up || event == ViewEvent::Down) {
    OnKeyAction(NavigationKeyOf(event));
  } else if (event == ViewEvent::FocusGained) {
    RecordFocusScope();
  } else {
    GetView()->PostEventToAncestors(event);
  }
}

void CListPanel::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  inner_->SetWidth(GetFrameBody()->GetWidth());
}

void CListPanel::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  inner_->SetHeight(GetFrameBody()->GetHeight());
}

}  // namespace foyer
