// The fan control page: a tab for each fan, its curve editor, the five profiles, the presets of the chassis
// fans and the Manual curve dragged by its points. Every choice reaches the fan at once.
#pragma once

#include <memory>

#include "frontend/nodes/gui_node.h"

namespace foyer {

// The elements of the page: the fans' tabs in a column on the left, the curve editor of the fan shown with
// its five points, the presets, the profiles and the buttons below.
enum class FanElement : uint32_t {
  Root,
  Background,
  Panel,
  ActivePicture,
  DimmedPicture,
  Column,
  OptimizeAll,
  Tabs,
  Separator,
  Tab,
  Divider,
  PresetArea,
  PresetSwitch,
  EditorArea,
  ProfileArea,
  ProfileBar,
  SliderTrack,
  StandardButton,
  SilentButton,
  TurboButton,
  FullSpeedButton,
  ManualButton,
  FanOffBox,
  FanOffLabel,
  ButtonBar,
  Undo,
  Apply,
  Exit,
  Title,
  Help,
  Logo,
  BandTitle,
  Editor,
  Point,  // The first of five.
};
void ElementBlock(FanElement);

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
// HotKeyFanPage (frontend/binding/setup_hot_keys.h) opens it from the Advanced frame and the summary page.

void BuildFanPage();
void HideAllFanEditors();
// The editor of the fan with that name, or null.
GuiNode* FindFanEditor(StringId name);

}  // namespace foyer
