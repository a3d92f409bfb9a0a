#include "toolkit/text/tool_tip_box.h"

#include "toolkit/app/gui_scale.h"
#include "toolkit/theme.h"

namespace foyer {
namespace {

constexpr int kPadding = 3;
constexpr int kBorderWidth = 1;
constexpr int kFirstBoxSize = 100;
constexpr int kFirstLabelWidth = 300;

}  // namespace

CToolTipBox::CToolTipBox(CView* parent) : CWidget(parent), label_(MakeWidget<CTextLabel>(GetView())) {
  CView* const view = GetView();
  view->SetSize(kFirstBoxSize, kFirstBoxSize);
  view->SetBackgroundColor(theme::kToolTip);
  view->SetHasContent(true);
  view->SetVisible(false);

  label_->SetFontSize(ScaleY(theme::kToolTipFont));
  CView* const label = label_->GetView();
  label->SetColor(theme::kToolTipText);
  label->SetAutoHeight(true);
  label->SetPosition(kPadding, kPadding);
  label->SetWidth(kFirstLabelWidth);
}

void CToolTipBox::SetText(std::u16string_view text) {
  label_->SetText(text);
  const CView* label = label_->GetView();
  GetView()->SetSize(label->GetWidth() + 2 * kPadding, label->GetHeight() + 2 * kPadding);
}

void CToolTipBox::Paint(gfx::Canvas& canvas) {
  const int width = GetView()->GetWidth();
  const int height = GetView()->GetHeight();
  for (const gfx::Rect& edge : {gfx::Rect::FromSize(0, 0, width, kBorderWidth),
                                gfx::Rect::FromSize(0, height - kBorderWidth, width, kBorderWidth),
                                gfx::Rect::FromSize(0, 0, kBorderWidth, height),
                                gfx::Rect::FromSize(width - kBorderWidth, 0, kBorderWidth, height)}) {
    canvas.FillRect(edge, theme::kToolTipBorder);
  }
}

void CToolTipBox::OnWidthChanged() { label_->GetView()->SetWidth(GetView()->GetWidth() - 2 * kPadding); }

}  // namespace foyer
