// What the files of the Advanced frame share among themselves (advanced_frame.h is what the rest of Foyer
// sees): the building of a tree from rows, the FAQ button, and the page nodes' look-ups and moves. The frame
// is built in advanced_frame.cpp, its tab bar in frame_tab_bar.cpp, its page nodes are found and shown in
// frame_page_nodes.cpp, follow the engine's package changes in frame_package_changes.cpp, and the header's
// tool tips, the FAQ card and the texts set in every language are in frame_tool_tip.cpp, frame_faq_card.cpp
// and frame_texts.cpp.
#pragma once

#include <memory>
#include <span>

#include "engine/model/records.h"
#include "frontend/nodes/gui_node.h"
#include "frontend/nodes/style_sheet.h"

namespace foyer {

// ---- Building (advanced_frame.cpp).

// Builds the rows as a tree by their roles; a text without a handler of its own shows its token.
std::unique_ptr<GuiNode> BuildFrameNodes(std::span<const GuiNodeTemplate> rows, StyleSheet sheet);

// ---- The FAQ card (frame_faq_card.cpp).

// The frame's FAQ button, over the frame's own card.
void FaqButtonHandler(GuiNodeDescriptor& element, const BoundValue& argument);

// ---- The page nodes (frame_page_nodes.cpp).

// Whether the node's page has gone with its form set, or was never there.
bool IsRemoved(const GuiNode& node);
// The page of that number, if it still has its strings.
PageRecord* PageOfNumber(PageNumber page);
// Finds the page's node, building it first when it was not shown before.
GuiNode* FindOrBuildPageNode(PageNumber page);
// Gives the focus to the remembered row if the page's rows were rebuilt or the user is coming back up from a
// page below it, else to the first row.
void FocusPageRow(GuiNode& page_node, bool coming_back = false);
// Puts the page node in front, with its widgets and texts up to date. `focus` becomes the current element.
void BringUpPageNode(GuiNode& page_node, const GuiNodeDescriptor* focus, bool refresh_whole_frame);

}  // namespace foyer
