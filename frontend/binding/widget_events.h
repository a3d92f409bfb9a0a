// The page callback of every bound widget: values into the engine, handlers of vendor elements, hot keys.
#pragma once

#include "engine/model/records.h"
#include "frontend/nodes/gui_node.h"
#include "toolkit/widgets/base/widget_event.h"

namespace foyer {

void OnWidgetEvent(CallbackContext* context, WidgetEvent& event);
// Carries out an engine special control; true when it was handled completely and no page is to open.
bool HandleControlActivate(ControlRecord& control, GuiNodeDescriptor& descriptor);

}  // namespace foyer
