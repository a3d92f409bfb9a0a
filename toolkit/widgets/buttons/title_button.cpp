/*
 * Puts a text label on the lower picture of a two-layer button. Bound data and new properties both
 * end in ShowTitle, which sets the text first and then places the label by the size it has taken.
 */
#include "toolkit/widgets/buttons/title_button.h"

#include "toolkit/app/gui_scale.h"

namespace foyer {
namespace {

constexpr int kTitleFont = 9;
// The title is centred in the width less this.
constexpr int kRightSlack = 3;

}  // namespace

CTitleButton::CTitleButton(CView* parent)
    : CTwoLayerButton(parent), label_(MakeWidget<CTextLabel>(GetLowerLayer())) {
  GetStyle().text_colors[Look::Normal] = theme::kText;
  label_->SetFontSize(ScaleY(kTitleFont));
  label_->SetHAlign(Alignment::Center);
  label_->GetView()->SetAutoSize(true);
  label_->GetView()->SetColor(theme::kText);
}

void CTitleButton::ApplyProperties(PropertyList properties) {
  CTwoLayerButton::ApplyProperties(properties);
  for (const WidgetProperty& property : properties) {
    style::TitleX.Store(property, position_.x);
    style::TitleY.Store(property, position_.y);
  }
  GetStyle().ApplyFontTo(label_);
  label_->GetView()->SetColor(GetStyle().text_colors[Look::Normal]);
  // Shows the present text again, because a new font or position changes where it belongs.
  ShowTitle(label_->GetText());
}

void CTitleButton::SetData(BoundValue value) {
  CTwoLayerButton::SetData(std::move(value));
  if (const std::u16string* text = GetData().text()) ShowTitle(*text);
}

void CTitleButton::ShowTitle(std::u16string_view text) {
  if (text.empty()) return;
  label_->SetText(text);
  CView& label = *label_->GetView();
  // Centring needs both coordinates at kCentered; setting one of them is enough to use the
  // position as given.
  if (position_.x != kCentered || position_.y != kCentered)
    return label.SetPosition(position_.x, position_.y);
  const CView& body = *GetFrameBody();
  // In a body of 103 by 30 a label of 40 by 10 goes to x = 50 - 20 = 30 and y = 15 - 5 = 10.
  label.SetPosition((body.GetWidth() - kRightSlack) / 2 - label.GetWidth() / 2,
                    body.GetHeight() / 2 - label.GetHeight() / 2);
}

}  // namespace foyer
