/*
 * Keeps a bar view inside a one-pixel border and sizes it from the bound number and the maximum.
 * SetData, SetMaximum and both size handlers end in SizeBar, while colours go through
 * UpdateAppearance.
 */
#include "toolkit/widgets/displays/progress_bar.h"

#include <algorithm>

namespace foyer {
namespace {

constexpr int kBorder = 1;
constexpr uint64_t kWhole = 100;
// Only keeps the width within an int.
constexpr uint64_t kWidestBar = 1 << 24;

}  // namespace

CProgressBar::CProgressBar(CView* parent) : CWidgetBase(parent), bar_(CView::Create(GetFrameBody())) {
  SetAwareness({.state = true});
  GetView()->SetBackgroundColor(theme::kProgressBox);
  GetStyle().text_colors[Look::Normal] = theme::kProgressBar;
  bar_->SetPosition(kBorder, kBorder);
}

void CProgressBar::SetMaximum(uint32_t maximum) {
  maximum_ = maximum;
  SizeBar();
}

void CProgressBar::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  UpdateAppearance();
}

void CProgressBar::SetData(BoundValue value) {
  CWidgetBase::SetData(std::move(value));
  // Data without a number leaves the last progress standing.
  if (const auto number = GetData().number()) progress_ = static_cast<uint32_t>(*number);
  SizeBar();
  UpdateAppearance();
}

void CProgressBar::UpdateAppearance() {
  const gfx::Color disabled = GetStyle().background_colors[Look::Disabled];
  const bool greyed = GetLook() == Look::Disabled && disabled != kUnsetColor;
  bar_->SetBackgroundColor(greyed ? disabled : GetStyle().text_colors[Look::Normal]);
}

void CProgressBar::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  SizeBar();
}

void CProgressBar::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  SizeBar();
}

void CProgressBar::SizeBar() {
  // The percentage is cut to a whole number first: 3 of 8 gives 37, and a view 202 wide has room
  // for 200, so the bar is 74 wide. The 64-bit product keeps large progress values from
  // overflowing.
  const uint64_t percent = progress_ * kWhole / (maximum_ != 0 ? maximum_ : kWhole);
  const auto room = static_cast<uint64_t>(std::max(GetView()->GetWidth() - 2 * kBorder, 0));
  bar_->SetSize(static_cast<int>(std::min(room * percent / kWhole, kWidestBar)),
                GetFrameBody()->GetHeight() - 2 * kBorder);
}

}  // namespace foyer
