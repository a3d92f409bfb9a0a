#include "toolkit/widgets/switch.h"

#include "engine/strings/hii_strings.h"
#include "strings/front_window.h"
#include "strings/widgets.h"
#include "toolkit/app/gui_scale.h"

namespace foyer {
namespace {

constexpr int kLabelFont = 14;

// Of a switch that draws itself.
constexpr float kCornerRadius = 4;
constexpr float kKnobInset = 3;
constexpr float kKnobRadius = 2;
constexpr float kOutlineWidth = 1;
constexpr PerLook<gfx::Color> kOutlines = {
    {theme::kSwitchOutline, theme::kAccent, theme::kSwitchDisabled, theme::kText, theme::kAccent}};

}  // namespace

CSwitch::CSwitch(CView* parent)
    : CWidgetBase(parent), track_(CView::Create(GetFrameBody())), left_(AddLabel()), right_(AddLabel()) {
  SetAwareness({.focus = true, .hover = true, .state = true});
  GetStyle().text_colors[Look::Normal] = theme::kText;
  GetStyle().text_colors[Look::Disabled] = theme::kDisabledText;
}

CTextLabel* CSwitch::AddLabel() {
  auto* label = MakeWidget<CTextLabel>(track_);
  label->SetFontSize(ScaleY(kLabelFont));
  label->SetHAlign(Alignment::Center);
  return label;
}

void CSwitch::Activate() {
  if (!IsEnabled() || !GetView()->GetFocusable()) return;
  Notify({.code = WidgetEventCode::Activated, .value = BoundValue::Number(on_ ? 0 : 1)});
}

void CSwitch::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  for (const WidgetProperty& property : properties) {
    style::SwitchLabelMode.Store(property, label_mode_);
    StoreImageProperty(property, style::SwitchOnFile, style::SwitchOnSource, style::SwitchOnId, on_images_);
    StoreImageProperty(property, style::SwitchOffFile, style::SwitchOffSource, style::SwitchOffId,
                       off_images_);
  }
  for (CTextLabel* label : {left_, right_}) GetStyle().ApplyFontTo(label);
  ShowLabels();
  UpdateAppearance();
}

void CSwitch::SetData(BoundValue value) {
  CWidgetBase::SetData(std::move(value));
  if (const auto number = GetData().number()) on_ = static_cast<uint8_t>(*number) != 0;
  // A switch that gets its value before its style spells its labels in capitals.
  if (left_->GetText().empty()) capitals_ = true;
  ShowLabels();
  UpdateAppearance();
}

void CSwitch::ShowLabels() {
  for (const CTextLabel* label : {left_, right_}) label->GetView()->SetVisible(label_mode_ != kNoLabels);
  if (label_mode_ == kNoLabels) return;
  const bool on_off = label_mode_ == kOnOffLabels;
  if (!on_off) {
    left_->SetText(u"PWM");
    right_->SetText(u"DC");
    return;
  }
  left_->SetText(OwnText(capitals_ ? str::kLightingOn : str::kSwitchOn));
  right_->SetText(OwnText(capitals_ ? str::kLightingOff : str::kSwitchOff));
}

// A look without a pair of its own borrows one, or the picture could go on showing the other state.
const ImageRef& CSwitch::ChoosePicture() const {
  const auto has_pair = [this](Look look) { return on_images_[look].IsSet() && off_images_[look].IsSet(); };
  Look look = GetLook();
  if (look == Look::HoverFocused && !has_pair(look)) look = Look::Focused;
  if (!has_pair(look)) look = Look::Normal;
  return on_ && on_images_[look].IsSet() ? on_images_[look] : off_images_[look];
}

void CSwitch::UpdateAppearance() {
  ChoosePicture().ShowIn(track_);
  const PerLook<gfx::Color>& colors = GetStyle().text_colors;
  const gfx::Color color = colors[GetLook()] != kUnsetColor ? colors[GetLook()] : colors[Look::Normal];
  for (const CTextLabel* label : {left_, right_}) label->GetView()->SetColor(color);
  GetView()->RequestRedraw();
}

void CSwitch::Paint(gfx::Canvas& canvas) {
  CWidgetBase::Paint(canvas);
  if (ChoosePicture().IsSet()) return;

  const CView& body = *GetFrameBody();
  const gfx::RectF track = gfx::Rect::FromSize(body.GetX(), body.GetY(), body.GetWidth(), body.GetHeight());
  canvas.FillRoundRect(track, kCornerRadius, {.color = theme::kSwitchTrack});
  canvas.StrokeRoundRect(track.Inflated(-kOutlineWidth / 2), kCornerRadius, kOutlineWidth,
                         {.color = kOutlines[GetLook()]});

  gfx::RectF knob = track.Inflated(-kKnobInset);
  (on_ ? knob.right : knob.left) = (track.left + track.right) / 2;
  // With two named choices, neither is more "on" than the other.
  const bool lit = on_ || (label_mode_ != kNoLabels && label_mode_ != kOnOffLabels);
  const gfx::Color color = GetLook() == Look::Disabled ? theme::kSwitchDisabled
                           : lit                       ? theme::kSwitchOn
                                                       : theme::kSwitchOff;
  canvas.FillRoundRect(knob, kKnobRadius, {.color = color});
}

void CSwitch::OnClick(const PointerEvent& event) {
  const int middle = GetView()->GetWidth() / 2;
  if (on_ ? event.x > middle : event.x < middle) Activate();
}

void CSwitch::OnPointerOver(const PointerEvent& event) {
  if (!IsEnabled() || IsHovered()) return;
  CWidgetBase::OnPointerOver(event);
  NotifyOwner({.code = WidgetEventCode::PointerEntered});
}

void CSwitch::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled() && !IsHovered()) return;
  CWidgetBase::OnPointerLeave(event);
  if (IsEnabled()) NotifyOwner({.code = WidgetEventCode::PointerLeft});
}

bool CSwitch::OnKeyAction(UiAction action) {
  if (action != UiAction::Select) return CWidgetBase::OnKeyAction(action);
  Activate();
  return true;
}

void CSwitch::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  const int width = GetFrameBody()->GetWidth();
  track_->SetWidth(width);
  for (const CTextLabel* label : {left_, right_}) label->GetView()->SetWidth(width / 2);
  right_->GetView()->SetX(width / 2);
}

void CSwitch::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  for (CView* view : {track_, left_->GetView(), right_->GetView()})
    view->SetHeight(GetFrameBody()->GetHeight());
}

}  // namespace foyer
