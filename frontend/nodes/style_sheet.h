// Style sheets: which properties the widget of each element gets, designed for a 1024 x 768 screen.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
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
  ElementId element_id;
  WidgetProperty property;
};

// Reads like the screen that it draws: `Style(kMessageLine, X(225))`.
constexpr StyleRecord Style(ElementId element_id, WidgetProperty property) { return {element_id, property}; }

using StyleSheet = std::span<const StyleRecord>;

// Sheets are put together from pieces, each an array of records.
template <size_t... Counts>
constexpr auto JoinSheets(const std::array<StyleRecord, Counts>&... parts) {
  std::array<StyleRecord, (Counts + ...)> sheet{};
  size_t next = 0;
  ((std::copy(parts.begin(), parts.end(), sheet.begin() + next), next += Counts), ...);
  return sheet;
}

// Where an element stands, and how large it is.
constexpr std::array<StyleRecord, 4> Place(ElementId id, int x, int y, int width, int height) {
  using namespace style;
  return {Style(id, X(x)), Style(id, Y(y)), Style(id, Width(width)), Style(id, Height(height))};
}

// Gives every node of the tree dirty level 4, and each node whose element id has a group its packed group.
// Nodes without a group keep their list.
void ApplyStyleSheet(GuiNode& tree, StyleSheet sheet);

// The properties of the group that starts at `first`, scaled to the screen.
std::vector<WidgetProperty> PackStyleRecords(StyleSheet sheet, size_t first);

// A new widget of the node's type under `parent`, or for a plain view a new view without parent. Null for a
// type that makes no widget.
CView* CreateWidgetByType(const GuiNode& node, CView* parent);
// Whether the widget of a vendor element of that type takes the focus.
bool WidgetTypeTakesFocus(WidgetType type);

}  // namespace foyer
