/*
 * Lays out a button around its bound text and reports its use, focus and hover to the owner.
 * SetData turns the value into text and chooses the layout from the icon's placement and the text
 * area's automatic size; a plain text of fixed width may then enlarge the button through
 * GrowToText. Clicks, the Select key and, if so configured, gaining the focus all lead to
 * Activate. Hover events pass through ReportHover, which sends nothing unless the style asked for
 * them.
 */
#include "toolkit/widgets/buttons/option_row_button.h"

#include "toolkit/widgets/values/value_text.h"

namespace foyer {
namespace {

// What a text beside an icon cannot have of a fixed width, besides the icon's own.
constexpr int kIconGap = 5;
// What a button that grows with its text adds to the text's height.
constexpr int kGrowthPadding = 4;
// What a button that widens for its text leaves on each side of it.
constexpr int kWidthPadding = 6;

}  // namespace

// A text area that sizes itself makes the button follow the text; otherwise the text has to fit
// into the button.
void COptionRowButton::SetTitleText(std::u16string_view text) {
  if (GetBodyView()->GetAutoSize()) {
    FitToText(text);
  } else if (HasIconBeside()) {
    ShowTextBesideIcon(text);
  } else {
    GetLabel()->SetText(text);
  }
}

void COptionRowButton::SetData(BoundValue value) {
  CIconTextButton::SetData(std::move(value));
  const auto text = ValueToText(GetData(), GetValueType());
  if (!text) return;
  if (GetIconPlacement() == IconPlacement::Above) return ShowTextBelowIcon(*text);
  SetTitleText(*text);
  // Comes after the text is set, because GrowToText measures the label. The other layouts have
  // settled the width by then.
  if (!HasIconBeside() && !GetBodyView()->GetAutoSize()) GrowToText();
}

void COptionRowButton::ShowTextBesideIcon(std::u16string_view text) {
  CView& label = *GetLabel()->GetView();
  // A button 100 wide with an icon 16 wide leaves 100 - 5 - 16 = 79 for the text.
  const int width = GetView()->GetWidth() - kIconGap - GetIconView()->GetWidth();
  GetBodyView()->SetWidth(width);
  label.SetWidth(width);
  GetLabel()->SetText(text);
  if (HasIcons()) {
    PlaceIconBeside();
  } else if (label.GetAutoSize()) {
    // A label of fixed width would take the button down by the icon's room at every new text.
    GetView()->SetWidth(label.GetWidth());
  }
}

void COptionRowButton::ShowTextBelowIcon(std::u16string_view text) {
  CView& label = *GetLabel()->GetView();
  CView& icon = *GetIconView();
  const int width = GetValueWidth();
  label.SetWidth(width);
  GetLabel()->SetText(text);
  // Without icons the text is set, but the button and its parts keep their sizes and places.
  if (!HasIcons()) return;

  // Everything is centred in the value width. With 200 for it, an icon of 32 by 32 and a label of
  // 60 by 14, the button becomes 200 by 46, the icon goes to x = 84, the text area to y = 32 and
  // the label to x = 70 within it.
  GetView()->SetSize(width, label.GetHeight() + icon.GetHeight());
  icon.SetPosition(width / 2 - icon.GetWidth() / 2, 0);
  GetBodyView()->SetPosition(0, icon.GetHeight());
  GetBodyView()->SetSize(width, label.GetHeight());
  label.SetPosition(width / 2 - label.GetWidth() / 2, 0);
}

void COptionRowButton::GrowToText() {
  CTextLabel& label = *GetLabel();
  if (GetView()->GetAutoHeight()) {
    const int text_height = label.GetView()->GetHeight();
    // The height only goes up here; a shorter text later leaves the button as tall as it is.
    if (text_height > GetView()->GetHeight()) GetView()->SetHeight(text_height + kGrowthPadding);
    return;
  }
  // A button of one line keeps its width as the least, and widens for a text that it would cut, where the
  // parent lays out its children and so gives the others room.
  const CView* const parent = GetView()->GetParent();
  if (!parent || !parent->GetLayout()) return;
  const int text_width = label.GetTextWidth() + 2 * label.GetMarginX();
  if (text_width <= GetView()->GetWidth()) return;
  // The padding is added once the text no longer fits. A text of 94 with its margins leaves a
  // button of 100 alone, but takes one of 80 to 94 + 12 = 106.
  const int needed = text_width + 2 * kWidthPadding;
  for (CView* view : {GetView(), GetBodyView(), label.GetView()}) {
    // Widening the button can already widen the text area through OnWidthChanged, so each view is
    // checked on its own and none is narrowed.
    if (view->GetWidth() < needed) view->SetWidth(needed);
  }
}

void COptionRowButton::ApplyProperties(PropertyList properties) {
  CIconTextButton::ApplyProperties(properties);
  CView& label = *GetLabel()->GetView();
  for (const WidgetProperty& property : properties) {
    ApplyButtonProperty(property);
    style::ActivateOnFocus.Store(property, activate_on_focus_);
    style::ActivateUnfocusable.Store(property, activate_unfocusable_);
    style::ReportHover.Store(property, report_hover_);
    if (property.id == PropertyId::AutoHeight || property.id == PropertyId::TextAutoHeight) {
      // Either property takes the label off automatic width; AutoHeight then lets the text area
      // set its own height, TextAutoHeight the label.
      label.SetAutoSize(false);
      (property.id == PropertyId::AutoHeight ? *GetBodyView() : label).SetAutoHeight(true);
    }
  }
  FinishStyle();
}

void COptionRowButton::UpdateAppearance() {
  CIconTextButton::UpdateAppearance();
  const WidgetStyle& style = GetStyle();
  ShowColors(IsOnlyHighlighted() ? style.highlighted_text_color : style.text_colors[GetLook()]);
  if (!IsOnlyHighlighted()) GetBodyView()->SetAlpha(GetTextAreaAlpha());
  if (GetIconPlacement() != IconPlacement::None) style.Icons()[GetShownLook()].ShowIn(GetIconView());
}

void COptionRowButton::Activate() {
  if (!IsEnabled()) return;
  // The owner's handler may close the page that holds this button. The guard keeps the view until
  // the end, as UpdateAppearance still uses it after the event.
  const KeepAlive keep(GetView());
  ReportHover(WidgetEventCode::PointerLeft);
  // A button that cannot take the focus stays silent unless ActivateUnfocusable was set.
  if (HasOwner() && (GetView()->GetFocusable() || activate_unfocusable_)) {
    Notify({.code = WidgetEventCode::Activated});
  }
  UpdateAppearance();
}

void COptionRowButton::OnClick(const PointerEvent& /*event*/) {
  // With activation on focus, the click has its effect through OnFocusGained; acting here too
  // would report it twice.
  if (!activate_on_focus_) Activate();
}

void COptionRowButton::OnPointerOver(const PointerEvent& event) {
  // Further moves inside the button stop here, so PointerEntered is not repeated while it stays
  // hovered.
  if (!IsEnabled() || IsHovered()) return;
  CIconTextButton::OnPointerOver(event);
  CWidget::OnPointerOver(event);
  ReportHover(WidgetEventCode::PointerEntered);
}

void COptionRowButton::OnPointerLeave(const PointerEvent& event) {
  if (!IsEnabled() && !IsHovered()) return;
  CIconTextButton::OnPointerLeave(event);
  CWidget::OnPointerLeave(event);
  ReportHover(WidgetEventCode::PointerLeft);
}

bool COptionRowButton::OnKeyAction(UiAction action) {
  if (action != UiAction::Select) return CIconTextButton::OnKeyAction(action);
  Activate();
  return true;
}

void COptionRowButton::OnFocusGained() {
  CIconTextButton::OnFocusGained();
  if (activate_on_focus_) {
    // Activated takes the place of FocusGained here; the owner does not get both from this call.
    Activate();
  } else {
    NotifyOwner({.code = WidgetEventCode::FocusGained});
  }
}

void COptionRowButton::OnFocusLost() {
  SetHovered(false);
  CIconTextButton::OnFocusLost();
  // Sent even if the pointer was not over the button, and Activate does the same, so an owner has
  // to accept PointerLeft without a PointerEntered before it.
  ReportHover(WidgetEventCode::PointerLeft);
  NotifyOwner({.code = WidgetEventCode::FocusLost});
}

void COptionRowButton::ReportHover(WidgetEventCode code) {
  if (report_hover_) NotifyOwner({.code = code});
}

}  // namespace foyer
