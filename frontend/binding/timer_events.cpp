#include "frontend/binding/timer_events.h"

#include "frontend/binding/cancel_events.h"
#include "frontend/binding/event_targets.h"
#include "frontend/binding/page_refresh.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/setup_state.h"

namespace foyer {

void TickElement(GuiNodeDescriptor& descriptor, const WidgetEvent& event) {
  SetupRun& run = CurrentRun();
  if (event.detail == EventDetail::PickerOpened) run.gTimedRefreshEnabled = false;
  if (event.detail == EventDetail::PickerClosed) run.gTimedRefreshEnabled = true;
  if (run.gAdvancedFrameRoot && gShownTree == run.gAdvancedFrameRoot.get()) {
    if (descriptor.kind == ElementKind::FrameRoot && run.gTimedRefreshEnabled && run.gCurrentTab) {
      if (RefreshTimedQuestions(*run.gCurrentTab) && run.gCurrentPageRoot)
        RefreshNodeTree(*run.gCurrentPageRoot);
    } else if (descriptor.kind == ElementKind::MonitorPanel) {
      MonitorPanelTick(descriptor);
    }
    return;
  }
  if (descriptor.IsVendor() && !HearsEscInHandler(descriptor.kind))
    CallHandler(descriptor.vendor.event_handler, descriptor);
}

}  // namespace foyer
