// What the handlers of widget events work on: the descriptor an event carries, the tree the user is in, and
// the refreshes that show a change.
#pragma once

#include "frontend/nodes/gui_node.h"
#include "toolkit/widgets/base/widget_event.h"

namespace foyer {

// The element descriptor a bound widget hands to its callback.
GuiNodeDescriptor* DescriptorOf(CallbackContext* context);

// The tree in which the user is working: the Advanced frame's page, or the page shown.
GuiNode* CurrentTab();
// The node of `descriptor` in that tree or in the shown one; none when neither holds it.
GuiNode* NodeOf(const GuiNodeDescriptor& descriptor);

void MarkForTextRefresh(const GuiNodeDescriptor& descriptor);
void RefreshCurrentTab();
// Shows a changed choice or switch at once, and what depends on it.
void RefreshShownTree();
void BackToCurrentPage();

// Calls an element's handler when it has one.
void CallHandler(const ElementHandler& handler, GuiNodeDescriptor& descriptor, const BoundValue& value = {});

}  // namespace foyer
