/*
 * Turns a bound value into label text and settles who decides the size. With auto height or auto
 * width, the label measures itself and FitToText passes that size to the view; otherwise the
 * view's size flows down to the label through OnWidthChanged and OnHeightChanged.
 */
#include "toolkit/widgets/displays/value_text_widget.h"

#include <algorithm>

#include "toolkit/app/gui_scale.h"
#include "toolkit/widgets/values/value_text.h"

namespace foyer {
namespace {

// Until the widget is given a width.
constexpr int kInitialTextWidth = 300;

}  // namespace

CValueText::CValueText(CView* parent) : CWidgetBase(parent), label_(MakeWidget<CTextLabel>(GetFrameBody())) {
  SetAwareness({.focus = true, .hover = true, .state = true});
  label_->SetFontSize(ScaleY(theme::kWidgetFont));
  label_->SetVAlign(Alignment::Start);
  CView& label = *label_->GetView();
  label.SetWidth(kInitialTextWidth);
  label.SetColor(theme::kWidgetText);
  label.SetAutoHeight(true);
}

void CValueText::ApplyProperties(PropertyList properties) {
  CView& view = *GetView();
  CView& label = *label_->GetView();
  // The inner batch is destroyed first, so the widget's own layout batch ends before its parent's
  // does.
  const LayoutBatch outer(view.GetParent());
  const LayoutBatch inner(&view);
  CWidgetBase::ApplyProperties(properties);
  for (const WidgetProperty& property : properties) {
    if (const auto alignment = style::TextAlignX.Read(property)) label_->SetHAlign(*alignment);
    if (const auto alignment = style::TextAlignY.Read(property)) label_->SetVAlign(*alignment);
    style::FixedHeight.Store(property, fixed_height_);
    style::AutoHeight.Store(property, auto_height_);
    style::AutoWidth.Store(property, auto_width_);
  }
  GetStyle().ApplyFontTo(label_);
  gfx::Color& background = GetStyle().background_colors[Look::Normal];
  // Remembers the present background as the normal one, so that UpdateAppearance can bring it back
  // after another look has coloured the view.
  if (background == kUnsetColor) background = view.GetBackgroundColor();

  // It is the text that sizes the widget. A view that also followed its body would chase its own margins.
  view.SetAutoHeight(false);
  view.SetAutoWidth(false);
  label.SetAutoHeight(auto_height_);
  label.SetAutoWidth(auto_width_);
  if (!auto_height_) {
    fixed_height_ = view.GetHeight();
    label.SetHeight(fixed_height_);
  }
  // An empty label is left alone, as FitToText would shrink an auto-sized view to nothing before
  // any value has come.
  if (!label_->GetText().empty()) {
    label_->SetText(label_->GetText());
    FitToText();
  }
  UpdateAppearance();
}

void CValueText::SetData(BoundValue value) {
  CWidgetBase::SetData(std::move(value));
  // A value that yields no text leaves the old one in the label.
  if (auto text = ValueToText(GetData(), GetValueType())) label_->TakeText(std::move(*text));
  FitToText();
}

// Needs the label's final text and size, so it runs after the text is set. With auto height,
// fixed_height_ is a minimum: at 24, a label of 18 gives 24 and one of 40 gives 40. Without it, 0
// means that no height is imposed.
void CValueText::FitToText() {
  const CView& label = *label_->GetView();
  const bool empty = label_->GetText().empty();
  if (label.GetAutoHeight()) {
    GetView()->SetHeight(empty ? 0 : std::max(label.GetHeight(), fixed_height_));
  } else if (!empty && fixed_height_ != 0 && GetView()->GetHeight() != fixed_height_) {
    GetView()->SetHeight(fixed_height_);
  }
  if (label.GetAutoWidth()) GetView()->SetWidth(empty ? 0 : label.GetWidth());
}

void CValueText::UpdateAppearance() {
  const Look look = GetLook();
  const gfx::Color text = GetStyle().text_colors[look];
  const gfx::Color background = GetStyle().background_colors[look];
  if (text != kUnsetColor) label_->GetView()->SetColor(text);
  // A look without a background keeps the one before it, except the normal look, which is applied
  // in any case.
  if (background != kUnsetColor || look == Look::Normal) GetView()->SetBackgroundColor(background);
}

void CValueText::OnClick(const PointerEvent& /*event*/) {
  if (!IsEnabled()) return;
  UpdateAppearance();
  Notify({.code = WidgetEventCode::TextClicked});
}

void CValueText::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  CView& label = *label_->GetView();
  // An auto-sized label sets the width of the view, so it must not be given that width back.
  if (!label.GetAutoWidth()) label.SetWidth(GetFrameBody()->GetWidth());
}

void CValueText::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  CView& label = *label_->GetView();
  if (!label.GetAutoHeight()) label.SetHeight(GetFrameBody()->GetHeight());
}

}  // namespace foyer
