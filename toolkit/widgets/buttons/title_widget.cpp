/*
 * Draws a check box by choosing among four pictures from its look and its selected flag. Input
 * leads to Activate, which only tells the owner; the picture changes to ticked or back once the
 * owner calls SetSelected.
 */
#include "toolkit/widgets/buttons/title_widget.h"

#include "pictures/widgets.h"

namespace foyer {

CTitleWidget::CTitleWidget(CView* parent) : CTwoLayerButton(parent) {
  SetAwareness({.focus = true, .hover = true, .state = true});
  PerLook<ImageRef>& images = GetStyle().EditImages();
  images[Look::Normal].id = picture::kTickBox;
  images[Look::Focused].id = picture::kTickBoxLit;
  images[Look::Hover].id = picture::kTickBoxTicked;
  images[Look::HoverFocused].id = picture::kTickBoxTickedLit;
}

void CTitleWidget::SetSelected(bool on) {
  selected_ = on;
  UpdateAppearance();
}

void CTitleWidget::Activate() {
  if (!IsEnabled()) return;
  // The owner may drop the widget while it handles the event, and the redraw below still needs the
  // view.
  const KeepAlive keep(GetView());
  NotifyOwner({.code = WidgetEventCode::Activated});
  UpdateAppearance();
}

void CTitleWidget::UpdateAppearance() {
  const Look look = GetLook();
  // Just the last case uses the upper layer, so it is cleared first for the others.
  GetUpperLayer()->SetDrawBackgroundImage(false);
  GetLowerLayer()->SetAlpha(look == Look::Disabled ? theme::kDisabledAlpha : gfx::kOpaque);
  if (look == Look::Normal || look == Look::Disabled) {
    // Hover stands for the ticked picture here, not for the pointer.
    Show(selected_ ? Look::Hover : Look::Normal, GetLowerLayer());
  } else if (!selected_) {
    Show(Look::Focused, GetLowerLayer());
  } else if (IsHovered()) {
    Show(Look::HoverFocused, GetLowerLayer());
  } else {
    Show(Look::Hover, GetLowerLayer());
    Show(Look::Focused, GetUpperLayer());
  }
}

void CTitleWidget::Show(Look look, CView* layer) const {
  const PerLook<ImageRef>& images = GetStyle().Images();
  // The source is Normal's for each picture; the look supplies the id alone.
  ImageRef{.source = images[Look::Normal].source, .id = images[look].id}.ShowIn(layer);
}

bool CTitleWidget::OnKeyAction(UiAction action) {
  if (action != UiAction::Select) return CTwoLayerButton::OnKeyAction(action);
  Activate();
  return true;
}

}  // namespace foyer
