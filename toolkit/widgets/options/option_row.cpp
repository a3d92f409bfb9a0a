#include "toolkit/widgets/options/option_row.h"

namespace foyer {
namespace {

// To the left and to the right of the text.
constexpr int kTextIndent = 10;

}  // namespace

COptionRow::COptionRow(CView* parent) : CValueText(parent) {
  SetValueType(ValueType::Text);
  GetStyle().text_colors[Look::Normal] = theme::kText;
  GetView()->SetFocusable(true);
  GetLabel()->SetRightInset(kTextIndent);
  GetLabel()->SetVAlign(Alignment::Center);
  GetLabel()->GetView()->SetX(kTextIndent);
  GetLabel()->GetView()->SetColor(theme::kText);
  GetView()->SetWidth(parent->GetWidth());
}

void COptionRow::ShowHighlight(bool on) {
  SetFocused(on);
  UpdateAppearance();
}

void COptionRow::Activate() {
  if (IsEnabled()) NotifyOwner({.code = WidgetEventCode::Activated});
}

void COptionRow::ApplyProperties(PropertyList properties) {
  CValueText::ApplyProperties(properties);
  GetLabel()->GetView()->SetAutoHeight(true);
}

void COptionRow::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  GetLabel()->GetView()->SetWidth(GetFrameBody()->GetWidth() - kTextIndent);
}

bool COptionRowItem::OnKeyAction(UiAction action) {
  if (action == UiAction::Tab) return false;
  if (action != UiAction::Select) return COptionRow::OnKeyAction(action);
  Activate();
  return true;
}

}  // namespace foyer
