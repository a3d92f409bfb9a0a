// What the popups do alike with their trees.
#pragma once

#include <memory>
#include <span>

#include "frontend/nodes/style_sheet.h"

namespace foyer {

// Builds a popup afresh from its table and sheet, for the screen at hand, after taking the widgets of the one
// before off the screen.
void RebuildPopup(std::unique_ptr<GuiNode>& root, std::span<const GuiNodeTemplate> table, StyleSheet sheet);

// Has the text element of that role show a string of Foyer's own.
void SetElementText(GuiNode& tree, uint32_t role, StringId token);

// Runs the modal loop of a popup that has just been shown, until it is answered.
void RunPopupLoop();

}  // namespace foyer
