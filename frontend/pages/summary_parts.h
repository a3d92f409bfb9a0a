// What the parts of the summary page share among themselves (summary_page.h is what the rest of Foyer
// sees): the roles of its rows, the look-ups in its tree, and each part's entry points. The page's rows are
// in summary_rows.cpp, its readings and fans in summary_readings.cpp, the memory profile line in
// summary_profile.cpp, the tuning-mode selector in summary_tuning.cpp and the boot priority list in
// summary_boot_list.cpp; summary_page.cpp builds and shows the page.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/nodes/gui_node.h"
#include "toolkit/widgets/fan/fan_curve.h"

namespace foyer::kz {

// The rows of the page that others hang under, and those that it looks up or leaves out.
enum class SummaryRole : uint32_t {
  Body,
  Logo,
  Header,
  ClockArea,
  HeaderButtons,
  Information,
  LeftColumn,
  TemperatureBlock,
  TemperatureChart,
  VoltageBlock,
  MemoryBlock,
  DramColumn,
  StorageColumn,
  PortList,
  ProfileRow,
  FanBlock,
  FanList,
  RightColumn,
  ModeArea,
  BootArea,
  BootMenuArea,
  BottomBar,
  FaqBody,
};
void RoleBlock(SummaryRole);

// ---- The tree (summary_page.cpp).

// The node of an element of the page, or none before the page is built.
GuiNode* Find(ElementId element_id);
template <typename Widget>
Widget* WidgetOf(ElementId element_id) {
  GuiNode* node = Find(element_id);
  return node && node->view ? static_cast<Widget*>(node->widget()) : nullptr;
}
// Brings the texts of a part of the page up to date, and redraws only what changed; only while it is shown.
void RefreshPart(ElementId element_id);
// Each language's text begins with its own text of `label`, so that a change of language shows at once.
void SetLabelledText(StringId id, StringId label, std::u16string_view rest);

// ---- The rows (summary_rows.cpp).

std::vector<GuiNodeTemplate> KzRows();

// ---- Readings and fans (summary_readings.cpp).

// Forgets the readings of an earlier setup start.
void ResetKzReadings();
// The preview of the processor fan's working curve, in the preview's pixels.
const FanCurveRecord& KzPreviewPixels();

// ---- The memory profile (summary_profile.cpp).

// Makes the profile's drop-down a list of the profiles that the modules report.
void FillProfileChoice(GuiNode& choice);

// ---- The tuning mode (summary_tuning.cpp).

void KzModePrevious(GuiNodeDescriptor& element, const BoundValue& argument);
void KzModeNext(GuiNodeDescriptor& element, const BoundValue& argument);
// Forgets the mode that the selector showed and that its arrows chose.
void ResetKzModeSelector();
// Shows the mode of the settings again, as if no arrow had been pressed.
void ReloadKzModeSelector();

// ---- The boot priority (summary_boot_list.cpp).

void KzSwitchAllButton(GuiNodeDescriptor& element, const BoundValue& argument);
void KzBootListHandler(GuiNodeDescriptor& element, const BoundValue& argument);
// The list holds no items of an earlier setup start, and is not spread over the column.
void ResetKzBootList();
// The list's items are shown, so that loading them again first frees these.
void NoteKzBootListShown();

}  // namespace foyer::kz
