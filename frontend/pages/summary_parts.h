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

// Roles of the page's rows, by which the rows below name their parent.
namespace role {
constexpr uint32_t kRoot = 45056, kBody = 45057, kBackground = 45058, kLogo = 45060, kTitle = 45061,
                   kHeader = 45064, kClockArea = 45065, kClock = 45066, kDivider = 45067, kHeaderBar = 45068,
                   kHeaderButtons = 45069, kLanguage = 45074, kSearch = 45078, kLighting = 45079,
                   kInformation = 45082, kLeftColumn = 45083, kTemperatureBlock = 45089,
                   kTemperatureTitle = 45090, kTemperatureChart = 45091, kTemperatureText = 45092,
                   kVoltageBlock = 45093, kMemoryBlock = 45099, kDramColumn = 45100, kDramTitle = 45101,
                   kDimmLine = 45102, kProfileRow = 45111, kProfileTitle = 45112, kProfileChoice = 45113,
                   kProfileName = 45114, kStorageColumn = 45115, kPortList = 45116, kStorageTitle = 45117,
                   kPortLine = 45118, kFanBlock = 45133, kFanTitle = 45134, kFanList = 45135,
                   kFanRows = 45136, kFanChartTitle = 45141, kFanChartGround = 45142, kFanPreview = 45143,
                   kFanButton = 45144, kRightColumn = 45146, kModeArea = 45148, kTuningTitle = 45149,
                   kTuningHelp = 45150, kLargeMode = 45151, kSmallMode = 45155, kModeLabel = 45160,
                   kModeName = 45165, kModeLeft = 45166, kModeRight = 45167, kBootArea = 45168,
                   kBootTitle = 45169, kBootHelp = 45170, kSwitchAll = 45171, kBootList = 45172,
                   kBootMenuArea = 45173, kBootMenuDivider = 45174, kBootMenu = 45175, kBottomBar = 45176,
                   kSeparator = 45177, kDefault = 45178, kSaveExit = 45179, kAdvanced = 45180, kFaq = 45181,
                   kFaqRoot = 45182, kFaqPicture = 45183, kFaqBody = 45184, kFaqLink = 45185,
                   kFaqText = 45186;
}  // namespace role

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

// A text element that shows `token`, and a button that shows it and calls `handler`.
GuiNodeTemplate Text(uint32_t role, uint32_t parent, uint32_t element, StringId token);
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
