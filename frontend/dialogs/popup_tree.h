// What the popups do alike with their trees.
#pragma once

#include <memory>
#include <span>
#include <utility>

#include "frontend/nodes/style_sheet.h"

namespace foyer {

// Rows of the popups' tables, so that a table reads as the list of its elements.
namespace popup {

inline GuiNodeTemplate RootRow(WidgetType type, uint32_t role, uint32_t id, ElementKind kind) {
  return {.widget_type = type, .role = role, .element_id = id, .kind = kind};
}
// An element that only takes room or holds others.
inline GuiNodeTemplate PartRow(WidgetType type, uint32_t parent, uint32_t role, uint32_t id) {
  return {.widget_type = type, .parent_role = parent, .role = role, .element_id = id};
}
inline GuiNodeTemplate TextRow(uint32_t parent, uint32_t role, uint32_t id, StringId token = 0) {
  return {.token = token,
          .value_type = ValueType::Text,
          .widget_type = WidgetType::ValueText,
          .parent_role = parent,
          .role = role,
          .element_id = id,
          .kind = ElementKind::StaticText};
}
inline GuiNodeTemplate ButtonRow(uint32_t parent, uint32_t role, uint32_t id, StringId token,
                                 ElementHandler handler) {
  return {.handler = std::move(handler),
          .token = token,
          .value_type = ValueType::Text,
          .widget_type = WidgetType::OptionRowButton,
          .parent_role = parent,
          .role = role,
          .element_id = id,
          .kind = ElementKind::LabelButton};
}
// A list that its list callback fills.
inline GuiNodeTemplate ListRow(uint32_t parent, uint32_t role, uint32_t id) {
  return {.value_type = ValueType::Choice,
          .widget_type = WidgetType::OptionList,
          .parent_role = parent,
          .role = role,
          .element_id = id,
          .kind = ElementKind::FilledList};
}

}  // namespace popup

// Builds a popup afresh from its table and sheet, for the screen at hand, after taking the widgets of the one
// before off the screen. The root hears Esc, a button's handler hears Enter, and a list's callback fills it.
void RebuildPopup(std::unique_ptr<GuiNode>& root, std::span<const GuiNodeTemplate> table, StyleSheet sheet);

// Has the text element of that role show a string of Foyer's own.
void SetElementText(GuiNode& tree, uint32_t role, StringId token);

// Runs the modal loop of a popup that has just been shown, until it is answered.
void RunPopupLoop();

}  // namespace foyer
