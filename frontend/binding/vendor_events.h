// A value or an activation that the user gave a vendor element (an element of Foyer's own pages rather than
// an engine control): each family of elements stores what it reports and calls its handlers.
#pragma once

#include "frontend/nodes/gui_node.h"

namespace foyer {

// Text entries, bounded settings, buttons, lists, choices, switches, fields of the edited date, fan curves
// and boot items; any other kind is left alone.
void EnterVendorElement(GuiNodeDescriptor& descriptor, const BoundValue& value);

// The elements that edit VendorElement::text.
bool IsTextEntryKind(ElementKind kind);

}  // namespace foyer
