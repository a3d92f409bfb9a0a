#include "frontend/binding/timer_events.h"

#include "frontend/binding/cancel_events.h"
#include "frontend/binding/event_targets.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/setup_state.h"

namespace foyer {

void TickElement(GuiNodeDescriptor& descriptor, const WidgetEvent& event) {
  if (event.detail == EventDetail::PickerOpened) CurrentRun().gTimedRefreshEnabled = false;
  if (event.detail == EventDetail::PickerClosed) CurrentRun().gTimedRefreshEnabled = true;
  if (CurrentRun().gAdvancedFrameRoot && gShownTree == CurrentRun().gAdvancedFrameRoot.get()) {
    if (descriptor.kind == ElementKind::AdvancedRoot && CurrentRun().gTimedRefreshEnabled &&
        CurrentRun().gCurrentTab) {
      if (RefreshTimedQuestions(*CurrentRun().gCurrentTab) && CurrentRun().gCurrentPageRoot)
        RefreshNodeTree(*CurrentRun().gCurrentPageRoot);
    } else if (descriptor.kind == ElementKind::MonitorPanel) {
      MonitorPanelTick(descriptor);
    }
    return;
  }
  if (descriptor.IsVendor() && !HearsEscInHandler(descriptor.kind))
    CallHandler(descriptor.vendor.event_handler, descriptor);
}

}  // namespace foyer
