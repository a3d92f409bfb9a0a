// The fan control page: a tab for each fan, its curve editor, the five profiles, the presets of the chassis
// fans and the Manual curve dragged by its points. Every choice reaches the fan at once.
#pragma once

#include <memory>

#include "frontend/nodes/gui_node.h"

namespace foyer {

namespace element {
inline constexpr uint32_t kFanPageRoot = 43008;
inline constexpr uint32_t kFanActivePicture = 43011;
inline constexpr uint32_t kFanDimmedPicture = 43012;
inline constexpr uint32_t kFanTabs = 43014;
inline constexpr uint32_t kFanTab = 43017;
inline constexpr uint32_t kPresetArea = 43019;
inline constexpr uint32_t kPresetSwitch = 43020;
inline constexpr uint32_t kFanEditorArea = 43021;
inline constexpr uint32_t kFanOffBox = 43030;
inline constexpr uint32_t kFanOffLabel = 43031;
inline constexpr uint32_t kFanUndo = 43033;
inline constexpr uint32_t kFanApply = 43080;
inline constexpr uint32_t kFanExit = 43082;
inline constexpr uint32_t kFanEditor = 57344;
inline constexpr uint32_t kFanPoint = 57345;  // The first of five.
}  // namespace element

// The page's own state in a run of setup, which holds it: its tree, built anew at every opening, and the
// editor of the fan shown, which lives in that tree.
struct FanPageState {
  std::unique_ptr<GuiNode> gFanPageRoot;
  GuiNode* gCurrentFanEditor = nullptr;
};
// The page's state in the run under way.
FanPageState& FanPage();

// The handler of the buttons that open the page: a tool tip for the pointer, the page for an activation.
void OpenFanPage(GuiNodeDescriptor& button, const BoundValue& argument);
// HotKeyFanPage (engine/upcalls.h) opens it from the Advanced frame and the summary page.

void BuildFanPage();
void HideAllFanEditors();
// The editor of the fan with that name, or null.
GuiNode* FindFanEditor(StringId name);

}  // namespace foyer
