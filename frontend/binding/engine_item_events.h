// A value or an activation that the user gave an engine control: written into the engine's working values,
// passed to the form's driver when the control asks for it, and shown afresh.
#pragma once

#include "frontend/nodes/gui_node.h"

namespace foyer {

// Links open their page, dates and values are written, passwords open their dialog and actions send their
// configuration string. A descriptor without a control or kind is left alone.
void EnterEngineItem(GuiNodeDescriptor& descriptor, const BoundValue& value);

}  // namespace foyer
