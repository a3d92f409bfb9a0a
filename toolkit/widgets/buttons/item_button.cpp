/*
 * Turns clicks, keys and pointer moves on a list entry into two requests to its owner, to open or
 * to remove, and draws a remove icon while the pointer is over the entry. The input handlers end
 * in Report, which holds back everything while the button is disabled. The entry itself does not
 * go away: the owner acts on the event. Pointer moves keep pointer_on_remove_icon_ up to date, and
 * ShowRemoveIcon picks the picture by it.
 */
#include "toolkit/widgets/buttons/item_button.h"

#include "toolkit/widgets/values/value_text.h"

namespace foyer {
namespace {

constexpr int kRemoveIconSize = 10;
constexpr int kRemoveIconMargin = 5;
// A click this near to the right edge removes the item.
constexpr int kRemoveStripWidth = 23;
// Where the icon lights up, relative to the middle of the right edge.
constexpr gfx::Rect kRemoveHoverZone = {-14, -4, -4, 11};

constexpr uint8_t kHighlightedTextAlpha = 100;

}  // namespace

void CItemButton::ApplyProperties(PropertyList properties) {
  CIconTextButton::ApplyProperties(properties);
  for (const WidgetProperty& property : properties) {
    ApplyButtonProperty(property);
    if (const auto on = style::AutoHeight.Read(property)) GetLabel()->GetView()->SetAutoHeight(*on);
    style::RemoveIconId.Store(property, remove_icon_id_);
    // The icon gets its size along with the hot picture's id, and SetData needs that size to place
    // it.
    if (style::RemoveHotIconId.Store(property, hot_remove_icon_id_)) {
      remove_icon_->SetSize(kRemoveIconSize, kRemoveIconSize);
    }
  }
  FinishStyle();
}

void CItemButton::SetData(BoundValue value) {
  CIconTextButton::SetData(std::move(value));
  const auto text = ValueToText(GetData(), GetValueType());
  if (!text) return;
  if (GetBodyView()->GetAutoSize()) {
    FitToText(*text);
  } else {
    GetLabel()->SetText(*text);
  }
  // Placed after the text, since FitToText may have changed the width. In a body of 200 by 20 an
  // icon of 10 by 10 goes to x = 200 - 10 - 5 = 185 and y = 10 - 5 = 5.
  const CView& body = *GetFrameBody();
  remove_icon_->SetPosition(body.GetWidth() - remove_icon_->GetWidth() - kRemoveIconMargin,
                            body.GetHeight() / 2 - remove_icon_->GetHeight() / 2);
}

void CItemButton::UpdateAppearance() {
  const Look look = GetShownLook();
  ShowColors(GetStyle().text_colors[look]);
  GetBodyView()->SetAlpha(IsOnlyHighlighted() ? kHighlightedTextAlpha : GetTextAreaAlpha());
  if (HasIconBeside())
    GetStyle().Icons()[look == Look::HoverFocused ? Look::Hover : look].ShowIn(GetIconView());
  ShowRemoveIcon();
}

void CItemButton::ShowRemoveIcon() {
  // Both ids are needed: with just one, the icon would vanish or stay unlit as the pointer crossed
  // it.
  if (!IsHovered() || remove_icon_id_ == 0 || hot_remove_icon_id_ == 0) {
    remove_icon_->SetDrawBackgroundImage(false);
    return;
  }
  const uint16_t id = pointer_on_remove_icon_ ? hot_remove_icon_id_ : remove_icon_id_;
  ImageRef::Of(GetStyle().Icons()[Look::Hover].source, id).ShowIn(remove_icon_);
}

void CItemButton::OnClick(const PointerEvent& event) {
  if (IsInRemoveStrip(event)) Report(EventDetail::None);
}

void CItemButton::OnMiddleClick(const PointerEvent& event) {
  if (!IsInRemoveStrip(event)) Activate();
}

bool CItemButton::IsInRemoveStrip(const PointerEvent& event) const {
  const CView& body = *GetFrameBody();
  // In a body 200 wide this holds for x from 178 to 200, more than the icon covers, so a near miss
  // still counts.
  return event.x > body.GetWidth() - kRemoveStripWidth && event.x <= body.GetWidth() && event.y > 0 &&
         event.y <= body.GetHeight();
}

void CItemButton::OnPointerOver(const PointerEvent& event) {
  if (!IsEnabled()) return;
  const CView& body = *GetFrameBody();
  const bool on_icon =
      kRemoveHoverZone.Contains(gfx::Point{event.x - body.GetWidth(), event.y - body.GetHeight() / 2});
  // The exchange stores the new answer and compares the old one. A move that stays on the same
  // side of the zone's edge ends here; the first move over the button goes on, as it is not
  // hovered yet.
  if (std::exchange(pointer_on_remove_icon_, on_icon) == on_icon && IsHovered()) return;
  CIconTextButton::OnPointerOver(event);
  ShowRemoveIcon();
  CWidget::OnPointerOver(event);
}

void CItemButton::OnPointerLeave(const PointerEvent& event) {
  // A button disabled under the pointer is still hovered, and must get through to lose that.
  if (!IsEnabled() && !IsHovered()) return;
  pointer_on_remove_icon_ = false;
  CIconTextButton::OnPointerLeave(event);
  CWidget::OnPointerLeave(event);
}

bool CItemButton::OnKeyAction(UiAction action) {
  // Select is used up without effect, so it neither opens the item nor reaches the base class.
  if (action == UiAction::Select) return true;
  switch (GetKeyScanCode()) {
    case efi::ScanCode::F4:
      Activate();
      return true;
    case efi::ScanCode::Delete:
      Report(EventDetail::None);
      return true;
    default:
      return CIconTextButton::OnKeyAction(action);
  }
}

void CItemButton::OnFocusLost() {
  pointer_on_remove_icon_ = false;
  CIconTextButton::OnFocusLost();
}

void CItemButton::Report(EventDetail detail) {
  if (IsEnabled()) NotifyOwner({.code = WidgetEventCode::Activated, .detail = detail});
}

}  // namespace foyer
