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

using R = SummaryRole;

GuiNodeTemplate Button(NodeRole parent, ElementId element, StringId token, ElementHandler handler,
                       ElementKind kind = kAction) {
  return {.parent = parent,
          .widget = OptionRowButton,
          .element = element,
          .kind = kind,
          .token = token,
          .handler = std::move(handler),
          .value_type = kText};
}

// The page itself, its background, and the header with the clock and the header buttons.
std::vector<GuiNodeTemplate> HeaderRows() {
  return {
      {.widget = PageContainer,
       .element = element::kKzRoot,
       .kind = ElementKind::SensorPanel,
       .handler = KzRootHandler},
      {.role = R::Body, .widget = PageContainer, .element = kBody},
      {.parent = R::Body, .widget = TwoLayerButton, .element = kBackground},
      {.role = R::Logo, .parent = R::Body, .widget = TwoLayerButton, .element = kLogo},
      {.parent = R::Body, .widget = TwoLayerButton, .element = kTitle},
      {.role = R::Header, .parent = R::Body, .widget = PageContainer, .element = kHeader},
      {.role = R::ClockArea, .parent = R::Header, .widget = PageContainer, .element = kClockArea},
      {.parent = R::ClockArea,
       .widget = Clock,
       .element = kClock,
       .kind = kAction,
       .handler = KzClockHandler},
      {.parent = R::Header, .widget = TwoLayerButton, .element = kDivider},
      {.parent = R::Header, .widget = TwoLayerButton, .element = kHeaderBar},
      {.role = R::HeaderButtons, .parent = R::Header, .widget = HorizontalList, .element = kHeaderButtons},
      Button(R::HeaderButtons, kLanguage, token::kLanguage, KzLanguageButtonHandler, kHover),
      Button(R::HeaderButtons, kSearch, token::kSearch, KzSearchButtonHandler, kHover),
      Button(R::HeaderButtons, kLighting, token::kLighting, KzLedButtonHandler, kHover),
  };
}

// The board's facts, the processor's temperature with its history, and the other readings.
std::vector<GuiNodeTemplate> InformationRows() {
  return {
      {.role = R::Information, .parent = R::Body, .widget = PageContainer, .element = kInformation},
      {.role = R::LeftColumn, .parent = R::Information, .widget = FocusFlowPanel, .element = kLeftColumn},
      Text(R::LeftColumn, kInformationTitle, str::kKzInformationTitle),
      Text(R::LeftColumn, kModelLine, str::kKzModelLine),
      Text(R::LeftColumn, kProcessorLine, str::kKzProcessorLine),
      Text(R::LeftColumn, kSpeedLine, str::kKzSpeedLine),
      Text(R::LeftColumn, kMemoryLine, str::kKzMemoryLine),
      {.role = R::TemperatureBlock,
       .parent = R::Information,
       .widget = FocusFlowPanel,
       .element = kTemperatureBlock},
      Text(R::TemperatureBlock, kTemperatureTitle, str::kKzCpuTemperatureTitle),
      {.role = R::TemperatureChart,
       .parent = R::TemperatureBlock,
       .widget = FanCurveChart,
       .element = element::kKzTemperatureChart,
       .kind = ElementKind::MonitorPanel},
      Text(R::TemperatureChart, element::kKzTemperatureText, str::kKzCpuTemperature),
      {.role = R::VoltageBlock, .parent = R::Information, .widget = FocusFlowPanel, .element = kVoltageBlock},
      Text(R::VoltageBlock, kReadingTitle, str::kKzCoreVoltageTitle),
      Text(R::VoltageBlock, kReadingValue, str::kKzCoreVoltage),
      Text(R::VoltageBlock, kReadingTitle, str::kKzBoardTemperatureTitle),
      Text(R::VoltageBlock, kReadingValue, str::kKzBoardTemperature),
  };
}

// The DIMM slots, the storage ports and the memory profile.
std::vector<GuiNodeTemplate> MemoryRows() {
  std::vector<GuiNodeTemplate> rows = {
      {.role = R::MemoryBlock, .parent = R::Body, .widget = PageContainer, .element = kMemoryBlock},
      {.role = R::DramColumn, .parent = R::MemoryBlock, .widget = FocusFlowPanel, .element = kDramColumn},
      Text(R::DramColumn, kSectionTitle, str::kKzDramTitle),
  };
  constexpr StringId kDimmLines[] = {str::kKzDimmLine1, str::kKzDimmLine2, str::kKzDimmLine3,
                                     str::kKzDimmLine4, str::kKzDimmLine5, str::kKzDimmLine6,
                                     str::kKzDimmLine7, str::kKzDimmLine8};
  for (const StringId line : kDimmLines) rows.push_back(Text(R::DramColumn, kDimmLine, line));
  rows.push_back({.role = R::StorageColumn,
                  .parent = R::MemoryBlock,
                  .widget = FocusFlowPanel,
                  .element = kStorageColumn});
  rows.push_back(Text(R::StorageColumn, kSectionTitle, str::kKzStorageTitle));
  rows.push_back(
      {.role = R::PortList, .parent = R::StorageColumn, .widget = VerticalList, .element = kPortList});
  constexpr StringId kPortLines[] = {str::kKzPortLine1, str::kKzPortLine2, str::kKzPortLine3,
                                     str::kKzPortLine4, str::kKzPortLine5, str::kKzPortLine6,
                                     str::kKzPortLine7};
  for (const StringId line : kPortLines) rows.push_back(Text(R::PortList, kPortLine, line));
  const GuiNodeTemplate profile[] = {
      {.role = R::ProfileRow, .parent = R::MemoryBlock, .widget = FocusFlowPanel, .element = kProfileRow},
      Text(R::ProfileRow, kProfileTitle, str::kKzProfileTitle),
      {.parent = R::ProfileRow,
       .widget = DropDown,
       .element = element::kKzProfileChoice,
       .kind = ElementKind::ChoiceList,
       .value_type = ValueType::Choice},
      Text(R::ProfileRow, kProfileName, str::kKzProfileName),
  };
  rows.insert(rows.end(), std::begin(profile), std::end(profile));
  return rows;
}

// The fans' list, which BuildKzFanRows fills, and the preview of the processor fan's curve.
std::vector<GuiNodeTemplate> FanRows() {
  return {
      {.role = R::FanBlock, .parent = R::Body, .widget = PageContainer, .element = kFanBlock},
      Text(R::FanBlock, kFanTitle, str::kKzFanTitle),
      {.role = R::FanList, .parent = R::FanBlock, .widget = VerticalList, .element = kFanList},
      {.parent = R::FanList, .widget = FocusFlowPanel, .element = element::kKzFanRows},
      Text(R::FanBlock, kFanChartTitle, str::kKzFanChartTitle),
      {.parent = R::FanBlock, .widget = TwoLayerButton, .element = kFanChartGround},
      {.parent = R::FanBlock, .widget = FanCurveChart, .element = element::kKzFanPreview},
      Button(R::FanBlock, kFanButton, str::kKzFanControlButton, KzFanButtonHandler, kHover),
  };
}

// The tuning-mode selector, the boot priority list and the boot menu button.
std::vector<GuiNodeTemplate> RightColumnRows() {
  return {
      {.role = R::RightColumn, .parent = R::Body, .widget = PageContainer, .element = kRightColumn},
      {.role = R::ModeArea,
       .parent = R::RightColumn,
       .widget = PageContainer,
       .element = element::kKzModeArea},
      {.parent = R::ModeArea,
       .widget = AnimatedImageButton,
       .element = element::kKzSmallModeImage,
       .kind = kAction,
       .handler = KzModeNext},
      {.parent = R::ModeArea,
       .widget = AnimatedImageButton,
       .element = element::kKzLargeModeImage,
       .kind = kAction,
       .handler = KzModeNext},
      Text(R::ModeArea, kTuningTitle, str::kKzTuningTitle),
      Text(R::ModeArea, kTuningHelp, str::kKzTuningHelp),
      Text(R::ModeArea, kQuietLabel, str::kKzQuietLabel),
      Text(R::ModeArea, kPerformanceLabel, str::kKzPerformanceLabel),
      Text(R::ModeArea, kEnergySavingLabel, str::kKzEnergySavingLabel),
      Button(R::ModeArea, element::kKzModeName, str::kKzModeNormal, KzModeNext),
      {.parent = R::ModeArea,
       .widget = OptionRowButton,
       .element = element::kKzModeLeft,
       .kind = ElementKind::PlainButton,
       .handler = KzModePrevious},
      {.parent = R::ModeArea,
       .widget = OptionRowButton,
       .element = element::kKzModeRight,
       .kind = ElementKind::PlainButton,
       .handler = KzModeNext},
      {.role = R::BootArea,
       .parent = R::RightColumn,
       .widget = PageContainer,
       .element = element::kKzBootArea},
      Text(R::BootArea, kBootTitle, str::kKzBootTitle),
      Text(R::BootArea, kBootHelp, str::kKzBootHelp),
      Button(R::BootArea, kSwitchAll, str::kKzSwitchAll, KzSwitchAllButton),
      {.parent = R::BootArea,
       .widget = ReorderableList,
       .element = element::kKzBootList,
       .kind = ElementKind::EditedBootOrder,
       .handler = KzBootListHandler,
       .value_type = ValueType::IdList},
      {.role = R::BootMenuArea, .parent = R::RightColumn, .widget = PageContainer, .element = kBootMenuArea},
      {.parent = R::BootMenuArea, .widget = TwoLayerButton, .element = kBootMenuDivider},
      Button(R::BootMenuArea, kBootMenu, str::kKzBootMenuButton, KzBootMenuButton),
  };
}

// The bottom bar.
std::vector<GuiNodeTemplate> BottomRows() {
  const GuiNodeTemplate separator = {.parent = R::BottomBar, .widget = TwoLayerButton, .element = kSeparator};
  return {
      {.role = R::BottomBar, .parent = R::Body, .widget = FocusFlowPanel, .element = kBottomBar},
      Button(R::BottomBar, kDefault, str::kKzDefaultButton, KzDefaultButton),
      separator,
      Button(R::BottomBar, kSaveExit, str::kKzSaveExitButton, KzSaveExitButton),
      separator,
      Button(R::BottomBar, kAdvanced, str::kKzAdvancedButton, KzAdvancedButton),
      separator,
      Button(R::BottomBar, kFaq, token::kFaq, KzFaqButtonHandler, kHover),
  };
}
}  // namespace

namespace kz {

GuiNodeTemplate Text(NodeRole parent, ElementId element, StringId token) {
  return {.parent = parent,
          .widget = ValueText,
          .element = element,
          .kind = kLabel,
          .token = token,
          .value_type = kText};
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
      {.widget = FocusPageContainer,
       .element = kFaqCard,
       .kind = ElementKind::PopupRoot,
       .handler = [](auto&, auto&) {}},
      {.widget = TwoLayerButton, .element = kFaqPicture},
      {.role = R::FaqBody, .widget = PageContainer, .element = kFaqBody},
      {.parent = R::FaqBody, .widget = TwoLayerButton, .element = kFaqLink, .kind = kAction},
      Text(R::FaqBody, kFaqText, token::kFaqText),
  };
  DestroyNodeTree(KzPage().gKzFaqCardRoot);
  KzPage().gKzFaqCardRoot = BuildPageTree(rows, kKzFaqSheet);
}

}  // namespace foyer
