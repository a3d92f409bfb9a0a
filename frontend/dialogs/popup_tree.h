// What the popups do alike with their trees.
#pragma once

#include <memory>
#include <span>
#include <utility>

#include "frontend/nodes/style_sheet.h"

namespace foyer {

// Rows of the popups' tables, so that a table reads as the list of its elements.
namespace popup {

constexpr GuiNodeTemplate RootRow(WidgetType type, NodeRole role, ElementId id, ElementKind kind) {
  return {.role = role, .widget = type, .element = id, .kind = kind};
}
// An element that only takes room or holds others.
constexpr GuiNodeTemplate PartRow(WidgetType type, NodeRole parent, NodeRole role, ElementId id) {
  return {.role = role, .parent = parent, .widget = type, .element = id};
}
constexpr GuiNodeTemplate TextRow(NodeRole parent, NodeRole role, ElementId id, StringId token = 0) {
  return {.role = role,
          .parent = parent,
          .widget = WidgetType::ValueText,
          .element = id,
          .kind = ElementKind::StaticText,
          .token = token,
          .value_type = ValueType::Text};
}
constexpr GuiNodeTemplate ButtonRow(NodeRole parent, NodeRole role, ElementId id, StringId token,
                                    RowHandler handler) {
  return {.role = role,
          .parent = parent,
          .widget = WidgetType::OptionRowButton,
          .element = id,
          .kind = ElementKind::ActionButton,
          .token = token,
          .handler = handler,
          .value_type = ValueType::Text};
}
// A list that its list callback fills.
constexpr GuiNodeTemplate ListRow(NodeRole parent, NodeRole role, ElementId id) {
  return {.role = role,
          .parent = parent,
          .widget = WidgetType::OptionList,
          .element = id,
          .kind = ElementKind::FilledList,
          .value_type = ValueType::Choice};
}

}  // namespace popup

// Builds a popup afresh from its table and sheet, for the screen at hand, after taking the widgets of the one
// before off the screen. The root hears Esc, a button's handler hears Enter, and a list's callback fills it.
void RebuildPopup(std::unique_ptr<GuiNode>& root, std::span<const GuiNodeTemplate> table, StyleSheet sheet);

// Has the text element of that role show a string of Foyer's own.
void SetElementText(GuiNode& tree, NodeRole role, StringId token);

// Runs the modal loop of a popup that has just been shown, until it is answered.
void RunPopupLoop();

}  // namespace foyer
