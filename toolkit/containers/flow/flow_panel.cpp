/*
 * A panel whose items can be dragged to other places and walked with the keys. The layout places
 * the items, a pointer release hands their resulting order to the focus list, and key actions then
 * move the focus.
 */
#include "toolkit/containers/flow/flow_panel.h"

#include <algorithm>

#include "toolkit/app/application.h"

namespace foyer {
namespace {

std::optional<FocusTarget> TargetOf(UiAction action) {
  switch (action) {
    case UiAction::Left:
    case UiAction::Up:
      return FocusTarget::Previous;
    case UiAction::Right:
    case UiAction::Down:
      return FocusTarget::Next;
    case UiAction::Home:
      return FocusTarget::FirstEnabled;
    case UiAction::End:
      return FocusTarget::LastEnabled;
    default:
      return std::nullopt;
  }
}

}  // namespace

CFlowPanel::CFlowPanel(CView* parent) : CWidgetBase(parent), items_(CView::Create(GetFrameBody())) {
  items_->SetLayout(layout_);
}

void CFlowPanel::ApplyProperties(PropertyList properties) {
  CWidgetBase::ApplyProperties(properties);
  // SetGaps only stores the gaps, so the items need a new layout before they show.
  layout_->SetGaps(GetStyle().layout);
  items_->RequestLayout();
}

void CFlowPanel::OnPointerUp(const PointerEvent& /*event*/) {
  layout_->EndDrag(items_);
  std::vector<CView*> items = layout_->GetOrder(items_);
  // The layout places visible children only, so a hidden one has no current position to sort by.
  std::erase_if(items, [](const CView* item) { return !item->GetVisible(); });
  std::ranges::sort(items, {}, [](const CView* item) { return std::pair(item->GetX(), item->GetY()); });
  ReorderFocusList(items);
}

bool CFlowPanel::OnKeyAction(UiAction action) {
  const std::optional<FocusTarget> kind = TargetOf(action);
  // Null both for an action that does not navigate and for a move that finds no view. The focus
  // then stays, and the false result lets OnEvent pass the key on.
  CView* target = kind ? MoveFocus(*kind) : nullptr;
  if (target) GetGuiApplication().SetFocusView(target);
  return target != nullptr;
}

// Items that are widgets of a page turn their keys into events.
void CFlowPanel::OnEvent(ViewEvent event) {
  const UiAction key = NavigationKeyOf(event);
  // Neither a gained focus nor a navigation key goes on to the base class.
  if (event == ViewEvent::FocusGained) {
    RecordFocusScope();
  } else if (key == UiAction::None) {
    CWidgetBase::OnEvent(event);
  } else if (!OnKeyAction(key)) {
    GetView()->PostEventToAncestors(event);
  }
}

void CFlowPanel::OnWidthChanged() {
  CWidgetBase::OnWidthChanged();
  // Rows wrap at the width of items_, so it has to follow the frame body.
  items_->SetWidth(GetFrameBody()->GetWidth());
}

void CFlowPanel::OnHeightChanged() {
  CWidgetBase::OnHeightChanged();
  items_->SetHeight(GetFrameBody()->GetHeight());
}

}  // namespace foyer
