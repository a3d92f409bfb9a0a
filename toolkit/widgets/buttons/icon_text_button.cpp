/*
 * Sizes, places and colours a focusable button made of an icon and a text area that holds the
 * label. A derived button passes its style properties one by one to ApplyButtonProperty and then
 * calls FinishStyle, which settles the colours and the label size that later drawing and fitting
 * start from. FitToText works outwards from the text to the button's width, and PlaceIconBeside
 * sets the two parts next to each other. Colours follow GetShownLook, so a button that is only
 * highlighted borrows those of the focused look.
 */
#include "toolkit/widgets/buttons/icon_text_button.h"

#include <algorithm>

#include "toolkit/app/gui_scale.h"

namespace foyer {
namespace {

// Before the first of icon and text, and from the first one's width to the second.
constexpr int kLeadingGap = 2;
// Counted from the first one's width, not from its right edge: a first part 16 wide covers 2 to 18
// and the second starts at 21, so 3 lie between them. Of the 9 below, 4 are then left after the
// second.
constexpr int kSecondOffset = 5;
// All the gaps of a button with an icon beside its text.
constexpr int kGapsTogether = 9;

constexpr uint8_t kHighlightAlpha = 0x14;

}  // namespace

CIconTextButton::CIconTextButton(CView* parent)
    : CWidgetBase(parent),
      icon_(CView::Create(GetFrameBody())),
      text_area_(CView::Create(GetFrameBody())),
      label_(MakeWidget<CTextLabel>(text_area_)) {
  SetAwareness({.focus = true, .hover = true, .state = true});
  GetView()->SetFocusable(true);
  label_->SetFontSize(ScaleY(theme::kWidgetFont));
  label_->GetView()->SetColor(theme::kWidgetText);
  label_->GetView()->SetAutoSize(true);
  label_->GetView()->SetAutoHeight(true);
}

void CIconTextButton::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  text_area_->SetWidth(GetFrameBody()->GetWidth());
}

void CIconTextButton::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  text_area_->SetHeight(GetFrameBody()->GetHeight());
}

void CIconTextButton::UpdateHighlight() {
  CWidgetBase::UpdateHighlight();
  // The highlight decides what GetShownLook returns, so the colours have to be chosen again.
  UpdateAppearance();
}

void CIconTextButton::ApplyButtonProperty(const WidgetProperty& property) {
  CView& label = *label_->GetView();
  if (const auto alignment = style::TextAlignX.Read(property)) label.SetHAlign(*alignment);
  if (const auto alignment = style::TextAlignY.Read(property)) label.SetVAlign(*alignment);
  if (const auto on = style::AutoSize.Read(property)) label.SetAutoSize(*on);
  if (const auto x = style::TextX.Read(property)) label.SetX(*x);
  if (const auto on = style::BodyAutoSize.Read(property)) text_area_->SetAutoSize(*on);
  if (const auto size = style::IconSize.Read(property)) icon_->SetSize(*size, *size);
  // The value serves twice: as the button's width now, and as the label's room at each FitToText.
  if (style::ValueWidth.Store(property, value_width_)) GetView()->SetWidth(value_width_);
  style::IconPosition.Store(property, icon_placement_);
  style::TextBackground.Store(property, text_background_);
  style::FocusedTextBackground.Store(property, focused_text_background_);
}

void CIconTextButton::FinishStyle() {
  CView& label = *label_->GetView();
  GetStyle().ApplyFontTo(label_);
  gfx::Color& background = GetStyle().background_colors[Look::Normal];
  // Normal needs a colour of its own, because ShowBackground goes back to it from the other looks.
  // The reference writes the view's present colour into the style.
  if (background == kUnsetColor) background = GetView()->GetBackgroundColor();
  if (text_background_ == kUnsetColor) text_background_ = label.GetBackgroundColor();
  // Kept so that a derived button can return to it after dimming the text area.
  text_area_alpha_ = text_area_->GetAlpha();
  // An aligned label's position follows from its width, and is no indent.
  const int indent = label.GetHAlign() == Alignment::None ? label.GetX() : 0;
  label.SetSize(GetView()->GetWidth() - indent, GetView()->GetHeight());
}

bool CIconTextButton::HasIconBeside() const {
  return icon_placement_ == IconPlacement::Left || icon_placement_ == IconPlacement::Right;
}

bool CIconTextButton::HasIcons() const {
  return std::ranges::any_of(GetStyle().Icons().values, &ImageRef::IsSet);
}

void CIconTextButton::FitToText(std::u16string_view text) {
  CView& label = *label_->GetView();
  // The full room comes before the text, so the width left by a short text does not limit a longer
  // one. With an icon 16 wide and a label that ends up 60 wide, the button becomes 16 + 9 + 60 =
  // 85.
  label.SetWidth(value_width_);
  label_->SetText(text);
  if (HasIconBeside() && HasIcons()) {
    GetView()->SetWidth(icon_->GetWidth() + kGapsTogether + label.GetWidth());
    PlaceIconBeside();
  } else {
    GetView()->SetWidth(label.GetWidth());
  }
}

void CIconTextButton::PlaceIconBeside() {
  CView& label = *label_->GetView();
  text_area_->SetWidth(label.GetWidth());
  CView* first = icon_placement_ == IconPlacement::Left ? icon_ : text_area_;
  CView* second = first == icon_ ? text_area_ : icon_;
  first->SetX(kLeadingGap);
  second->SetX(first->GetWidth() + kSecondOffset);

  const int height = GetView()->GetHeight();
  label.SetY(height / 2 - label.GetHeight() / 2);
  // An icon as tall as the button, or taller, keeps its y; centring a taller one would push its
  // top above the button.
  if (icon_->GetHeight() < height) icon_->SetY(height / 2 - icon_->GetHeight() / 2);
}

void CIconTextButton::ShowColors(gfx::Color text_color) {
  const Look look = GetShownLook();
  CView& label = *label_->GetView();
  ShowBackground(look);
  if (text_color != kUnsetColor) label.SetColor(text_color);
  if (look == Look::Normal || look == Look::Hover) {
    label.SetBackgroundColor(text_background_);
  } else if (look != Look::Disabled && focused_text_background_ != kUnsetColor) {
    label.SetBackgroundColor(focused_text_background_);
  }
}

void CIconTextButton::ShowBackground(Look look) {
  const ImageRef& image = GetStyle().Images()[look];
  const gfx::Color color = GetStyle().background_colors[look];
  image.ShowIn(text_area_);
  if (look == Look::Normal) {
    // Whatever the other looks have left behind goes.
    text_area_->SetDrawBackgroundImage(image.IsSet());
    GetView()->SetBackgroundColor(color);
  } else if (!image.IsSet() && color != kUnsetColor) {
    // An image takes precedence over the colour. A look with neither keeps the background shown
    // before it.
    GetView()->SetBackgroundColor(IsOnlyHighlighted() ? gfx::WithAlpha(color, kHighlightAlpha) : color);
  }
}

}  // namespace foyer
