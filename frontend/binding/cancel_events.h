// Esc on an element: a dialog closes, a list is left, a page goes up to its parent, or setup offers to exit.
#pragma once

#include "frontend/nodes/gui_node.h"

namespace foyer {

void CancelElement(GuiNodeDescriptor& descriptor);

// Elements whose event handler answers Esc; a page's tick must not reach it.
bool HearsEscInHandler(ElementKind kind);

}  // namespace foyer
