#include "toolkit/widgets/buttons/animated_image_button.h"

namespace foyer {
namespace {

constexpr uint32_t kTransitionMs = 400;

}  // namespace

CAnimatedImageButton::CAnimatedImageButton(CView* parent)
    : CWidgetBase(parent),
      front_(CView::Create(GetFrameBody())),
      back_(CView::Create(GetFrameBody())),
      transition_(kTransitionMs) {
  SetAwareness({.hover = true, .state = true});
  transition_.on_progress = [this](double progress) { OnStep(progress); };
  transition_.on_finished = [this] { OnEnd(); };
}

void CAnimatedImageButton::SetIconImage(uint16_t id) {
  GetStyle().EditImages()[Look::Normal].id = id;
  ImageOf(id).ShowIn(front_);
}

void CAnimatedImageButton::SetPreviousImage(uint16_t id) { ImageOf(id).AssignTo(back_); }

void CAnimatedImageButton::StartTransition() {
  transition_.Finish();
  front_->SetDrawBackgroundImage(true);
  back_->SetDrawBackgroundImage(true);
  transition_.Start();
  // A frame may be drawn before the first tick.
  OnStep(0);
}

void CAnimatedImageButton::OnStep(double progress) {
  const int width = GetFrameBody()->GetWidth();
  if (mode_ == Mode::Slide) {
    back_->SetAlpha(static_cast<uint8_t>(gfx::kOpaque - Interpolate(0, gfx::kOpaque, progress)));
    front_->SetX(Interpolate(width, 0, progress));
  } else {
    back_->SetAlpha(0);
    front_->SetWidth(Interpolate(0, width, progress));
  }
}

void CAnimatedImageButton::OnEnd() {
  back_->SetDrawBackgroundImage(false);
  front_->SetX(0);
  front_->SetWidth(GetFrameBody()->GetWidth());
}

void CAnimatedImageButton::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  const uint16_t id = GetStyle().Images()[Look::Normal].id;
  SetIconImage(id);
  if (!transition_.IsRunning()) SetPreviousImage(id);
}

void CAnimatedImageButton::UpdateAppearance() {
  if (GetState() != WidgetState::Disabled && !IsHovered()) SetIconImage(GetStyle().Images()[Look::Normal].id);
}

void CAnimatedImageButton::OnClick(const PointerEvent& /*event*/) {
  if (IsEnabled() && HasOwner()) Notify({.code = WidgetEventCode::Activated});
}

void CAnimatedImageButton::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  for (CView* layer : {front_, back_}) layer->SetWidth(GetFrameBody()->GetWidth());
}

void CAnimatedImageButton::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  for (CView* layer : {front_, back_}) layer->SetHeight(GetFrameBody()->GetHeight());
}

}  // namespace foyer
