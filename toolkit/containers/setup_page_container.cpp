#include "toolkit/containers/setup_page_container.h"

#include "platform/base/scope.h"
#include "toolkit/containers/horizontal_list_container.h"

namespace foyer {

void CVornSetupPageContainer::OnEvent(ViewEvent event) {
  if (!GetView()->GetParent()) return;
  switch (event) {
    case ViewEvent::Left:
      SendToTabStrip(UiAction::Left);
      break;
    case ViewEvent::Right:
      SendToTabStrip(UiAction::Right);
      break;
    case ViewEvent::NextField:
      GetView()->PostEventToAncestors(event);
      break;
    case ViewEvent::FocusGained:
      RecordFocusScope();
      GetView()->UpdateChainHighlight();
      ReportFocusedSetting();
      break;
    default:
      break;
  }
}

void CVornSetupPageContainer::SendToTabStrip(UiAction action) {
  // A strip that does not wrap passes Left on to its ancestors, which would bring it back here for ever.
  if (in_tab_strip_) return;
  const ScopedValue sending(in_tab_strip_, true);
  for (CView* child = GetView()->GetFirstChild(); child; child = child->GetNextSibling()) {
    if (!WidgetCast<CHorizontalListContainer>(child->GetListener())) continue;
    child->OnKeyAction(action);
    return;
  }
}

void CVornSetupPageContainer::ReportFocusedSetting() {
  const CView* page = GetView()->GetFocusScope();
  if (!page || !WidgetCast<CPageContainer>(page->GetListener()) || !page->GetFocusScope()) return;
  const CView* focused = page->GetFocusScope();
  while (focused->GetFocusScope()) focused = focused->GetFocusScope();
  if (const CWidgetBase* widget = Of(focused)) {
    Notify({.code = WidgetEventCode::FocusMoved, .focused = widget->GetCallbackContext()});
  }
}

}  // namespace foyer
