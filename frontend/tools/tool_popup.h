// What the tools' popups do alike: they are built afresh from a table at each opening, over what is shown.
#pragma once

#include <memory>
#include <span>

#include "frontend/nodes/style_sheet.h"

namespace foyer {

// Takes the widgets of the previous popup off the screen and builds the new one for the screen at hand. A
// row's handler becomes its element's event handler as well, which the event handling calls for the
// element's own events.
void RebuildToolPopup(std::unique_ptr<GuiNode>& root, std::span<const GuiNodeTemplate> table,
                      StyleSheet sheet);

// The node of that role, which a popup's own table always has.
GuiNode& ToolPopupNode(GuiNode& root, uint32_t role);

}  // namespace foyer
