// A key that no widget took: typed into the password dialog, handed to the element lists that hear keys,
// or else looked up among setup's hot keys.
#pragma once

#include "frontend/nodes/gui_node.h"
#include "toolkit/widgets/base/widget_event.h"

namespace foyer {

// `descriptor` is the focused element, or none. A password refuses a character that it does not take by
// writing the refused character into `event`.
void UnusedKey(GuiNodeDescriptor* descriptor, WidgetEvent& event);

}  // namespace foyer
