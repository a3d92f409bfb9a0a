#include "frontend/pages/summary_parts.h"

#include <vector>

#include "frontend/binding/setup_hot_keys.h"
#include "frontend/pages/advanced_frame.h"
#include "frontend/pages/fan_page.h"
#include "frontend/pages/front_window.h"
#include "frontend/pages/language_popup.h"
#include "frontend/pages/summary_page.h"
#include "frontend/pages/summary_style.h"
#include "frontend/setup_state.h"
#include "frontend/tools/date_time_popup.h"
#include "strings/summary.h"

namespace foyer {
namespace {

using enum WidgetType;
using namespace kz;

// The strings of other pages that this one shows too.
namespace token {
constexpr StringId kSearchTip = 194, kSearch = 195, kLanguage = kLanguageNameString, kLanguageTip = 525,
                   kFaq = 529, kFaqText = 530, kLighting = 549, kLightingTip = 551;
}  // namespace token

void KzRootHandler(GuiNodeDescriptor& element, const BoundValue&) { KzSensorTick(element); }
void KzClockHandler(GuiNodeDescriptor&, const BoundValue& argument) {
  if (Activated(argument)) OpenDateTimePopup();
}
// The header buttons give the tool tips of the Advanced frame's.
void KzLanguageButtonHandler(GuiNodeDescriptor& element, const BoundValue& argument) {
  FollowHeaderToolTip(token::kLanguageTip, false, argument);
  if (!Activated(argument)) return;
  CurrentRun().gCurrentFocus = &element;
  OpenLanguagePopup(&element);
}
void KzSearchButtonHandler(GuiNodeDescriptor&, const BoundValue& argument) {
  FollowHeaderToolTip(token::kSearchTip, true, argument);
  if (Activated(argument)) HotKeySearch();
}
void KzLedButtonHandler(GuiNodeDescriptor& element, const BoundValue& argument) {
  FollowHeaderToolTip(token::kLightingTip, true, argument);
  if (!Activated(argument)) return;
  CurrentRun().gCurrentFocus = &element;
  HotKeyLedPopup();
}
void KzFanButtonHandler(GuiNodeDescriptor& element, const BoundValue& argument) {
  OpenFanPage(element, argument);
}
void KzBootMenuButton(GuiNodeDescriptor&, const BoundValue& argument) {
  if (Activated(argument)) HotKeyBootMenu();
}
void KzDefaultButton(GuiNodeDescriptor&, const BoundValue& argument) {
  if (Activated(argument)) HotKeyLoadDefaults();
}
void KzSaveExitButton(GuiNodeDescriptor&, const BoundValue& argument) {
  if (Activated(argument)) HotKeySaveReview();
}
void KzAdvancedButton(GuiNodeDescriptor&, const BoundValue& argument) {
  if (Activated(argument)) ShowAdvancedMode();
}

void KzFaqButtonHandler(GuiNodeDescriptor& element, const BoundValue& argument) {
  if (!KzPage().gKzFaqCardRoot) return;
  HandleFaqButton(*KzPage().gKzFaqCardRoot, argument, [&element] {
    ActivatePage(CurrentRun().gCurrentPageRoot,
                 CurrentRun().gCurrentFocus ? CurrentRun().gCurrentFocus : &element);
  });
}

constexpr ValueType kText = ValueType::Text;
constexpr ElementKind kLabel = ElementKind::TokenText;
constexpr ElementKind kAction = ElementKind::ActionButton;
constexpr ElementKind kHover = ElementKind::HoverButton;

GuiNodeTemplate Button(uint32_t role, uint32_t parent, uint32_t element, StringId token,
                       ElementHandler handler, ElementKind kind = kAction) {
  return {role, parent, OptionRowButton, element, kind, token, std::move(handler), kText};
}

// The page itself, its background, and the header with the clock and the header buttons.
std::vector<GuiNodeTemplate> HeaderRows() {
  return {
      {role::kRoot, 0, PageContainer, element::kKzRoot, ElementKind::SensorPanel, 0, KzRootHandler},
      {role::kBody, role::kRoot, PageContainer, kBody},
      {role::kBackground, role::kBody, TwoLayerButton, kBackground},
      {role::kLogo, role::kBody, TwoLayerButton, kLogo},
      {role::kTitle, role::kBody, TwoLayerButton, kTitle},
      {role::kHeader, role::kBody, PageContainer, kHeader},
      {role::kClockArea, role::kHeader, PageContainer, kClockArea},
      {role::kClock, role::kClockArea, Clock, kClock, kAction, 0, KzClockHandler},
      {role::kDivider, role::kHeader, TwoLayerButton, kDivider},
      {role::kHeaderBar, role::kHeader, TwoLayerButton, kHeaderBar},
      {role::kHeaderButtons, role::kHeader, HorizontalList, kHeaderButtons},
      Button(role::kLanguage, role::kHeaderButtons, kLanguage, token::kLanguage, KzLanguageButtonHandler,
             kHover),
      Button(role::kSearch, role::kHeaderButtons, kSearch, token::kSearch, KzSearchButtonHandler, kHover),
      Button(role::kLighting, role::kHeaderButtons, kLighting, token::kLighting, KzLedButtonHandler, kHover),
  };
}

// The board's facts, the processor's temperature with its history, and the other readings.
std::vector<GuiNodeTemplate> InformationRows() {
  return {
      {role::kInformation, role::kBody, PageContainer, kInformation},
      {role::kLeftColumn, role::kInformation, FocusFlowPanel, kLeftColumn},
      Text(role::kLeftColumn + 1, role::kLeftColumn, kInformationTitle, str::kKzInformationTitle),
      Text(role::kLeftColumn + 2, role::kLeftColumn, kModelLine, str::kKzModelLine),
      Text(role::kLeftColumn + 3, role::kLeftColumn, kProcessorLine, str::kKzProcessorLine),
      Text(role::kLeftColumn + 4, role::kLeftColumn, kSpeedLine, str::kKzSpeedLine),
      Text(role::kLeftColumn + 5, role::kLeftColumn, kMemoryLine, str::kKzMemoryLine),
      {role::kTemperatureBlock, role::kInformation, FocusFlowPanel, kTemperatureBlock},
      Text(role::kTemperatureTitle, role::kTemperatureBlock, kTemperatureTitle, str::kKzCpuTemperatureTitle),
      {role::kTemperatureChart, role::kTemperatureBlock, FanCurveChart, element::kKzTemperatureChart,
       ElementKind::MonitorPanel},
      Text(role::kTemperatureText, role::kTemperatureChart, element::kKzTemperatureText,
           str::kKzCpuTemperature),
      {role::kVoltageBlock, role::kInformation, FocusFlowPanel, kVoltageBlock},
      Text(role::kVoltageBlock + 2, role::kVoltageBlock, kReadingTitle, str::kKzCoreVoltageTitle),
      Text(role::kVoltageBlock + 3, role::kVoltageBlock, kReadingValue, str::kKzCoreVoltage),
      Text(role::kVoltageBlock + 4, role::kVoltageBlock, kReadingTitle, str::kKzBoardTemperatureTitle),
      Text(role::kVoltageBlock + 5, role::kVoltageBlock, kReadingValue, str::kKzBoardTemperature),
  };
}

// The DIMM slots, the storage ports and the memory profile.
std::vector<GuiNodeTemplate> MemoryRows() {
  std::vector<GuiNodeTemplate> rows = {
      {role::kMemoryBlock, role::kBody, PageContainer, kMemoryBlock},
      {role::kDramColumn, role::kMemoryBlock, FocusFlowPanel, kDramColumn},
      Text(role::kDramTitle, role::kDramColumn, kSectionTitle, str::kKzDramTitle),
  };
  constexpr StringId kDimmLines[] = {str::kKzDimmLine1, str::kKzDimmLine2, str::kKzDimmLine3,
                                     str::kKzDimmLine4, str::kKzDimmLine5, str::kKzDimmLine6,
                                     str::kKzDimmLine7, str::kKzDimmLine8};
  for (size_t i = 0; i < std::size(kDimmLines); ++i)
    rows.push_back(
        Text(role::kDimmLine + static_cast<uint32_t>(i), role::kDramColumn, kDimmLine, kDimmLines[i]));
  rows.push_back({role::kStorageColumn, role::kMemoryBlock, FocusFlowPanel, kStorageColumn});
  rows.push_back(Text(role::kStorageTitle, role::kStorageColumn, kSectionTitle, str::kKzStorageTitle));
  rows.push_back({role::kPortList, role::kStorageColumn, VerticalList, kPortList});
  constexpr StringId kPortLines[] = {str::kKzPortLine1, str::kKzPortLine2, str::kKzPortLine3,
                                     str::kKzPortLine4, str::kKzPortLine5, str::kKzPortLine6,
                                     str::kKzPortLine7};
  for (size_t i = 0; i < std::size(kPortLines); ++i)
    rows.push_back(
        Text(role::kPortLine + static_cast<uint32_t>(i), role::kPortList, kPortLine, kPortLines[i]));
  const std::vector<GuiNodeTemplate> profile = {
      {role::kProfileRow, role::kMemoryBlock, FocusFlowPanel, kProfileRow},
      Text(role::kProfileTitle, role::kProfileRow, kProfileTitle, str::kKzProfileTitle),
      {role::kProfileChoice,
       role::kProfileRow,
       DropDown,
       element::kKzProfileChoice,
       ElementKind::ChoiceList,
       0,
       {},
       ValueType::Choice},
      Text(role::kProfileName, role::kProfileRow, kProfileName, str::kKzProfileName),
  };
  rows.insert(rows.end(), profile.begin(), profile.end());
  return rows;
}

// The fans' list, which BuildKzFanRows fills, and the preview of the processor fan's curve.
std::vector<GuiNodeTemplate> FanRows() {
  return {
      {role::kFanBlock, role::kBody, PageContainer, kFanBlock},
      Text(role::kFanTitle, role::kFanBlock, kFanTitle, str::kKzFanTitle),
      {role::kFanList, role::kFanBlock, VerticalList, kFanList},
      {role::kFanRows, role::kFanList, FocusFlowPanel, element::kKzFanRows},
      Text(role::kFanChartTitle, role::kFanBlock, kFanChartTitle, str::kKzFanChartTitle),
      {role::kFanChartGround, role::kFanBlock, TwoLayerButton, kFanChartGround},
      {role::kFanPreview, role::kFanBlock, FanCurveChart, element::kKzFanPreview},
      Button(role::kFanButton, role::kFanBlock, kFanButton, str::kKzFanControlButton, KzFanButtonHandler,
             kHover),
  };
}

// The tuning-mode selector, the boot priority list and the boot menu button.
std::vector<GuiNodeTemplate> RightColumnRows() {
  return {
      {role::kRightColumn, role::kBody, PageContainer, kRightColumn},
      {role::kModeArea, role::kRightColumn, PageContainer, element::kKzModeArea},
      {role::kSmallMode, role::kModeArea, AnimatedImageButton, element::kKzSmallModeImage, kAction, 0,
       KzModeNext},
      {role::kLargeMode, role::kModeArea, AnimatedImageButton, element::kKzLargeModeImage, kAction, 0,
       KzModeNext},
      Text(role::kTuningTitle, role::kModeArea, kTuningTitle, str::kKzTuningTitle),
      Text(role::kTuningHelp, role::kModeArea, kTuningHelp, str::kKzTuningHelp),
      Text(role::kModeLabel, role::kModeArea, kQuietLabel, str::kKzQuietLabel),
      Text(role::kModeLabel + 2, role::kModeArea, kPerformanceLabel, str::kKzPerformanceLabel),
      Text(role::kModeLabel + 4, role::kModeArea, kEnergySavingLabel, str::kKzEnergySavingLabel),
      Button(role::kModeName, role::kModeArea, element::kKzModeName, str::kKzModeNormal, KzModeNext),
      {role::kModeLeft, role::kModeArea, OptionRowButton, element::kKzModeLeft, ElementKind::PlainButton, 0,
       KzModePrevious},
      {role::kModeRight, role::kModeArea, OptionRowButton, element::kKzModeRight, ElementKind::PlainButton, 0,
       KzModeNext},
      {role::kBootArea, role::kRightColumn, PageContainer, element::kKzBootArea},
      Text(role::kBootTitle, role::kBootArea, kBootTitle, str::kKzBootTitle),
      Text(role::kBootHelp, role::kBootArea, kBootHelp, str::kKzBootHelp),
      Button(role::kSwitchAll, role::kBootArea, kSwitchAll, str::kKzSwitchAll, KzSwitchAllButton),
      {role::kBootList, role::kBootArea, ReorderableList, element::kKzBootList, ElementKind::EditedBootOrder,
       0, KzBootListHandler, ValueType::IdList},
      {role::kBootMenuArea, role::kRightColumn, PageContainer, kBootMenuArea},
      {role::kBootMenuDivider, role::kBootMenuArea, TwoLayerButton, kBootMenuDivider},
      Button(role::kBootMenu, role::kBootMenuArea, kBootMenu, str::kKzBootMenuButton, KzBootMenuButton),
  };
}

// The bottom bar.
std::vector<GuiNodeTemplate> BottomRows() {
  return {
      {role::kBottomBar, role::kBody, FocusFlowPanel, kBottomBar},
      Button(role::kDefault, role::kBottomBar, kDefault, str::kKzDefaultButton, KzDefaultButton),
      {role::kSeparator, role::kBottomBar, TwoLayerButton, kSeparator},
      Button(role::kSaveExit, role::kBottomBar, kSaveExit, str::kKzSaveExitButton, KzSaveExitButton),
      {role::kSeparator, role::kBottomBar, TwoLayerButton, kSeparator},
      Button(role::kAdvanced, role::kBottomBar, kAdvanced, str::kKzAdvancedButton, KzAdvancedButton),
      {role::kSeparator, role::kBottomBar, TwoLayerButton, kSeparator},
      Button(role::kFaq, role::kBottomBar, kFaq, token::kFaq, KzFaqButtonHandler, kHover),
  };
}
}  // namespace

namespace kz {

GuiNodeTemplate Text(uint32_t role, uint32_t parent, uint32_t element, StringId token) {
  return {role, parent, ValueText, element, kLabel, token, {}, kText};
}

std::vector<GuiNodeTemplate> KzRows() {
  std::vector<GuiNodeTemplate> rows;
  for (const auto part : {HeaderRows, InformationRows, MemoryRows, FanRows, RightColumnRows, BottomRows}) {
    const std::vector<GuiNodeTemplate> more = part();
    rows.insert(rows.end(), more.begin(), more.end());
  }
  return rows;
}

}  // namespace kz

void BuildKzFaqPopup() {
  const GuiNodeTemplate rows[] = {
      {role::kFaqRoot, 0, FocusPageContainer, kFaqCard, ElementKind::PopupRoot, 0, [](auto&, auto&) {}},
      {role::kFaqPicture, role::kFaqRoot, TwoLayerButton, kFaqPicture},
      {role::kFaqBody, role::kFaqRoot, PageContainer, kFaqBody},
      {role::kFaqLink, role::kFaqBody, TwoLayerButton, kFaqLink, kAction},
      Text(role::kFaqText, role::kFaqBody, kFaqText, token::kFaqText),
  };
  DestroyNodeTree(KzPage().gKzFaqCardRoot);
  KzPage().gKzFaqCardRoot = BuildPageTree(rows, kKzFaqSheet);
}

}  // namespace foyer
