// The page callback of every bound widget: each widget event goes to the handling of its kind, values into
// the engine (engine_item_events.h), vendor elements (vendor_events.h), Esc (cancel_events.h), the page's
// tick (timer_events.h) and keys that no widget took (key_events.h).
#pragma once

#include "frontend/nodes/gui_node.h"
#include "toolkit/widgets/base/widget_event.h"

namespace foyer {

void OnWidgetEvent(CallbackContext* context, WidgetEvent& event);

// A widget's message box has closed (the toolkit's callback): activates the current page again, with the
// focus on the element of `focus` if one is given.
void ReactivateCurrentPage(CallbackContext* focus);

}  // namespace foyer
