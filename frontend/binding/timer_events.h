// The page's tick, once a second: the timed questions of the Advanced frame's page, its monitor panel, or
// the tick handler of a vendor element on another page. Opening a picker pauses the timed refresh.
#pragma once

#include "frontend/nodes/gui_node.h"
#include "toolkit/widgets/base/widget_event.h"

namespace foyer {

void TickElement(GuiNodeDescriptor& descriptor, const WidgetEvent& event);

}  // namespace foyer
