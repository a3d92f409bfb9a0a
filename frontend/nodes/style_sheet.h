// Style sheets: which properties the widget of each element gets, designed for a 1024 x 768 screen.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "frontend/nodes/gui_node.h"
#include "toolkit/widgets/style/property.h"
#include "toolkit/widgets/style/style.h"

namespace foyer {

// One record of a sheet: a property for the nodes of one element id. The records of an element id that stand
// together make its group; of two groups of one id only the first counts.
struct StyleRecord {
  uint32_t element_id = 0;
  WidgetProperty property;
};

// Reads like the screen that it draws: `Style(kMessageLine, X(225))`.
constexpr StyleRecord Style(uint32_t element_id, WidgetProperty property) { return {element_id, property}; }

using StyleSheet = std::span<const StyleRecord>;

// Gives every node of the tree dirty level 4, and each node whose element id has a group its packed group.
// Nodes without a group keep their list.
void ApplyStyleSheet(GuiNode& tree, StyleSheet sheet);

// The properties of the group that starts at `first`, scaled to the screen.
std::vector<WidgetProperty> PackStyleRecords(StyleSheet sheet, size_t first);

// A new widget of the node's type under `parent`, or for a plain view a new view without parent. Null for a
// type that makes no widget.
CView* CreateWidgetByType(const GuiNode& node, CView* parent);

}  // namespace foyer
