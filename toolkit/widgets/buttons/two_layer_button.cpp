/*
 * Stacks two views of the body's size: the lower one shows the normal or disabled picture, the
 * upper one the hover picture while the pointer is there. Derived buttons draw into the same two
 * layers, and UpdateAppearance picks the pictures from the style and the present state.
 */
#include "toolkit/widgets/buttons/two_layer_button.h"

namespace foyer {

CTwoLayerButton::CTwoLayerButton(CView* parent)
    : CWidgetBase(parent), lower_(CView::Create(GetFrameBody())), upper_(CView::Create(GetFrameBody())) {
  SetAwareness({.hover = true, .state = true});
}

void CTwoLayerButton::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  const gfx::Color background = GetStyle().background_colors[Look::Normal];
  if (background != kUnsetColor) lower_->SetBackgroundColor(background);
  UpdateAppearance();
}

void CTwoLayerButton::UpdateAppearance() {
  const PerLook<ImageRef>& images = GetStyle().Images();
  // Without a picture for Disabled, a disabled button goes on showing the normal one.
  const bool greyed = GetState() == WidgetState::Disabled && images[Look::Disabled].IsSet();
  images[greyed ? Look::Disabled : Look::Normal].ShowIn(lower_);
  if (IsHovered()) {
    images[Look::Hover].ShowIn(upper_);
  } else {
    upper_->SetDrawBackgroundImage(false);
  }
}

void CTwoLayerButton::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  // The base class goes first, so that the layers take the frame body's new width and not the old
  // one.
  for (CView* layer : {lower_, upper_}) layer->SetWidth(GetFrameBody()->GetWidth());
}

void CTwoLayerButton::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  for (CView* layer : {lower_, upper_}) layer->SetHeight(GetFrameBody()->GetHeight());
}

}  // namespace foyer
