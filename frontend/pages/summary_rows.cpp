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
#include "strings/advanced_frame.h"
#include "strings/summary.h"

namespace foyer {
namespace {

using enum WidgetType;
using namespace kz;

void KzRootHandler(GuiNodeDescriptor& element, const BoundValue&) { KzSensorTick(element); }
void KzClockHandler(GuiNodeDescriptor&, const BoundValue& argument) {
  if (Activated(argument)) OpenDateTimePopup();
}
// The header buttons give the tool tips of the Advanced frame's.
void KzLanguageButtonHandler(GuiNodeDescriptor& element, const BoundValue& argument) {
  FollowHeaderToolTip(str::kLanguageTip, false, argument);
  if (!Activated(argument)) return;
  CurrentRun().gCurrentFocus = &element;
  OpenLanguagePopup(&element);
}
void KzSearchButtonHandler(GuiNodeDescriptor&, const BoundValue& argument) {
  FollowHeaderToolTip(str::kSearchTip, true, argument);
  if (Activated(argument)) HotKeySearch();
}
void KzLedButtonHandler(GuiNodeDescriptor& element, const BoundValue& argument) {
  FollowHeaderToolTip(str::kLightingTip, true, argument);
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
constexpr ElementKind kAction = ElementKind::ActionButton;
constexpr ElementKind kHover = ElementKind::HoverButton;

using R = SummaryRole;

constexpr GuiNodeTemplate Button(NodeRole parent, ElementId element, StringId token, RowHandler handler,
                                 ElementKind kind = kAction) {
  return {.parent = parent,
          .widget = OptionRowButton,
          .element = element,
          .kind = kind,
          .token = token,
          .handler = handler,
          .value_type = kText};
}

// The page itself, its background, and the header with the clock and the header buttons.
std::vector<GuiNodeTemplate> HeaderRows() {
  return {
      {.widget = PageContainer,
       .element = SummaryElement::Root,
       .kind = ElementKind::SensorPanel,
       .handler = KzRootHandler},
      {.role = R::Body, .widget = PageContainer, .element = SummaryElement::Body},
      {.parent = R::Body, .widget = TwoLayerButton, .element = SummaryElement::Background},
      {.role = R::Logo, .parent = R::Body, .widget = TwoLayerButton, .element = SummaryElement::Logo},
      {.parent = R::Body, .widget = TwoLayerButton, .element = SummaryElement::Title},
      {.role = R::Header, .parent = R::Body, .widget = PageContainer, .element = SummaryElement::Header},
      {.role = R::ClockArea,
       .parent = R::Header,
       .widget = PageContainer,
       .element = SummaryElement::ClockArea},
      {.parent = R::ClockArea,
       .widget = Clock,
       .element = SummaryElement::Clock,
       .kind = kAction,
       .handler = KzClockHandler},
      {.parent = R::Header, .widget = TwoLayerButton, .element = SummaryElement::Divider},
      {.parent = R::Header, .widget = TwoLayerButton, .element = SummaryElement::HeaderBar},
      {.role = R::HeaderButtons,
       .parent = R::Header,
       .widget = HorizontalList,
       .element = SummaryElement::HeaderButtons},
      Button(R::HeaderButtons, SummaryElement::Language, kLanguageNameString, KzLanguageButtonHandler,
             kHover),
      Button(R::HeaderButtons, SummaryElement::Search, str::kSearchButton, KzSearchButtonHandler, kHover),
      Button(R::HeaderButtons, SummaryElement::Lighting, str::kLightingButton, KzLedButtonHandler, kHover),
  };
}

// The board's facts, the processor's temperature with its history, and the other readings.
std::vector<GuiNodeTemplate> InformationRows() {
  return {
      {.role = R::Information,
       .parent = R::Body,
       .widget = PageContainer,
       .element = SummaryElement::Information},
      {.role = R::LeftColumn,
       .parent = R::Information,
       .widget = FocusFlowPanel,
       .element = SummaryElement::LeftColumn},
      TokenTextRow(R::LeftColumn, SummaryElement::InformationTitle, str::kKzInformationTitle),
      TokenTextRow(R::LeftColumn, SummaryElement::ModelLine, str::kKzModelLine),
      TokenTextRow(R::LeftColumn, SummaryElement::ProcessorLine, str::kKzProcessorLine),
      TokenTextRow(R::LeftColumn, SummaryElement::SpeedLine, str::kKzSpeedLine),
      TokenTextRow(R::LeftColumn, SummaryElement::MemoryLine, str::kKzMemoryLine),
      {.role = R::TemperatureBlock,
       .parent = R::Information,
       .widget = FocusFlowPanel,
       .element = SummaryElement::TemperatureBlock},
      TokenTextRow(R::TemperatureBlock, SummaryElement::TemperatureTitle, str::kKzCpuTemperatureTitle),
      {.role = R::TemperatureChart,
       .parent = R::TemperatureBlock,
       .widget = FanCurveChart,
       .element = SummaryElement::TemperatureChart,
       .kind = ElementKind::MonitorPanel},
      TokenTextRow(R::TemperatureChart, SummaryElement::TemperatureText, str::kKzCpuTemperature),
      {.role = R::VoltageBlock,
       .parent = R::Information,
       .widget = FocusFlowPanel,
       .element = SummaryElement::VoltageBlock},
      TokenTextRow(R::VoltageBlock, SummaryElement::ReadingTitle, str::kKzCoreVoltageTitle),
      TokenTextRow(R::VoltageBlock, SummaryElement::ReadingValue, str::kKzCoreVoltage),
      TokenTextRow(R::VoltageBlock, SummaryElement::ReadingTitle, str::kKzBoardTemperatureTitle),
      TokenTextRow(R::VoltageBlock, SummaryElement::ReadingValue, str::kKzBoardTemperature),
  };
}

// The DIMM slots, the storage ports and the memory profile.
std::vector<GuiNodeTemplate> MemoryRows() {
  std::vector<GuiNodeTemplate> rows = {
      {.role = R::MemoryBlock,
       .parent = R::Body,
       .widget = PageContainer,
       .element = SummaryElement::MemoryBlock},
      {.role = R::DramColumn,
       .parent = R::MemoryBlock,
       .widget = FocusFlowPanel,
       .element = SummaryElement::DramColumn},
      TokenTextRow(R::DramColumn, SummaryElement::SectionTitle, str::kKzDramTitle),
  };
  constexpr StringId kDimmLines[] = {str::kKzDimmLine1, str::kKzDimmLine2, str::kKzDimmLine3,
                                     str::kKzDimmLine4, str::kKzDimmLine5, str::kKzDimmLine6,
                                     str::kKzDimmLine7, str::kKzDimmLine8};
  for (const StringId line : kDimmLines)
    rows.push_back(TokenTextRow(R::DramColumn, SummaryElement::DimmLine, line));
  rows.push_back({.role = R::StorageColumn,
                  .parent = R::MemoryBlock,
                  .widget = FocusFlowPanel,
                  .element = SummaryElement::StorageColumn});
  rows.push_back(TokenTextRow(R::StorageColumn, SummaryElement::SectionTitle, str::kKzStorageTitle));
  rows.push_back({.role = R::PortList,
                  .parent = R::StorageColumn,
                  .widget = VerticalList,
                  .element = SummaryElement::PortList});
  constexpr StringId kPortLines[] = {str::kKzPortLine1, str::kKzPortLine2, str::kKzPortLine3,
                                     str::kKzPortLine4, str::kKzPortLine5, str::kKzPortLine6,
                                     str::kKzPortLine7};
  for (const StringId line : kPortLines)
    rows.push_back(TokenTextRow(R::PortList, SummaryElement::PortLine, line));
  const GuiNodeTemplate profile[] = {
      {.role = R::ProfileRow,
       .parent = R::MemoryBlock,
       .widget = FocusFlowPanel,
       .element = SummaryElement::ProfileRow},
      TokenTextRow(R::ProfileRow, SummaryElement::ProfileTitle, str::kKzProfileTitle),
      {.parent = R::ProfileRow,
       .widget = DropDown,
       .element = SummaryElement::ProfileChoice,
       .kind = ElementKind::ChoiceList,
       .value_type = ValueType::Choice},
      TokenTextRow(R::ProfileRow, SummaryElement::ProfileName, str::kKzProfileName),
  };
  rows.insert(rows.end(), std::begin(profile), std::end(profile));
  return rows;
}

// The fans' list, which BuildKzFanRows fills, and the preview of the processor fan's curve.
std::vector<GuiNodeTemplate> FanRows() {
  return {
      {.role = R::FanBlock, .parent = R::Body, .widget = PageContainer, .element = SummaryElement::FanBlock},
      TokenTextRow(R::FanBlock, SummaryElement::FanTitle, str::kKzFanTitle),
      {.role = R::FanList, .parent = R::FanBlock, .widget = VerticalList, .element = SummaryElement::FanList},
      {.parent = R::FanList, .widget = FocusFlowPanel, .element = SummaryElement::FanRows},
      TokenTextRow(R::FanBlock, SummaryElement::FanChartTitle, str::kKzFanChartTitle),
      {.parent = R::FanBlock, .widget = TwoLayerButton, .element = SummaryElement::FanChartGround},
      {.parent = R::FanBlock, .widget = FanCurveChart, .element = SummaryElement::FanPreview},
      Button(R::FanBlock, SummaryElement::FanButton, str::kKzFanControlButton, KzFanButtonHandler, kHover),
  };
}

// The tuning-mode selector, the boot priority list and the boot menu button.
std::vector<GuiNodeTemplate> RightColumnRows() {
  return {
      {.role = R::RightColumn,
       .parent = R::Body,
       .widget = PageContainer,
       .element = SummaryElement::RightColumn},
      {.role = R::ModeArea,
       .parent = R::RightColumn,
       .widget = PageContainer,
       .element = SummaryElement::ModeArea},
      {.parent = R::ModeArea,
       .widget = AnimatedImageButton,
       .element = SummaryElement::SmallModeImage,
       .kind = kAction,
       .handler = KzModeNext},
      {.parent = R::ModeArea,
       .widget = AnimatedImageButton,
       .element = SummaryElement::LargeModeImage,
       .kind = kAction,
       .handler = KzModeNext},
      TokenTextRow(R::ModeArea, SummaryElement::TuningTitle, str::kKzTuningTitle),
      TokenTextRow(R::ModeArea, SummaryElement::TuningHelp, str::kKzTuningHelp),
      TokenTextRow(R::ModeArea, SummaryElement::QuietLabel, str::kKzQuietLabel),
      TokenTextRow(R::ModeArea, SummaryElement::PerformanceLabel, str::kKzPerformanceLabel),
      TokenTextRow(R::ModeArea, SummaryElement::EnergySavingLabel, str::kKzEnergySavingLabel),
      Button(R::ModeArea, SummaryElement::ModeName, str::kKzModeNormal, KzModeNext),
      {.parent = R::ModeArea,
       .widget = OptionRowButton,
       .element = SummaryElement::ModeLeft,
       .kind = ElementKind::PlainButton,
       .handler = KzModePrevious},
      {.parent = R::ModeArea,
       .widget = OptionRowButton,
       .element = SummaryElement::ModeRight,
       .kind = ElementKind::PlainButton,
       .handler = KzModeNext},
      {.role = R::BootArea,
       .parent = R::RightColumn,
       .widget = PageContainer,
       .element = SummaryElement::BootArea},
      TokenTextRow(R::BootArea, SummaryElement::BootTitle, str::kKzBootTitle),
      TokenTextRow(R::BootArea, SummaryElement::BootHelp, str::kKzBootHelp),
      Button(R::BootArea, SummaryElement::SwitchAll, str::kKzSwitchAll, KzSwitchAllButton),
      {.parent = R::BootArea,
       .widget = ReorderableList,
       .element = SummaryElement::BootList,
       .kind = ElementKind::EditedBootOrder,
       .handler = KzBootListHandler,
       .value_type = ValueType::IdList},
      {.role = R::BootMenuArea,
       .parent = R::RightColumn,
       .widget = PageContainer,
       .element = SummaryElement::BootMenuArea},
      {.parent = R::BootMenuArea, .widget = TwoLayerButton, .element = SummaryElement::BootMenuDivider},
      Button(R::BootMenuArea, SummaryElement::BootMenu, str::kKzBootMenuButton, KzBootMenuButton),
  };
}

// The bottom bar.
std::vector<GuiNodeTemplate> BottomRows() {
  const GuiNodeTemplate separator = {
      .parent = R::BottomBar, .widget = TwoLayerButton, .element = SummaryElement::Separator};
  return {
      {.role = R::BottomBar,
       .parent = R::Body,
       .widget = FocusFlowPanel,
       .element = SummaryElement::BottomBar},
      Button(R::BottomBar, SummaryElement::Default, str::kKzDefaultButton, KzDefaultButton),
      separator,
      Button(R::BottomBar, SummaryElement::SaveExit, str::kKzSaveExitButton, KzSaveExitButton),
      separator,
      Button(R::BottomBar, SummaryElement::Advanced, str::kKzAdvancedButton, KzAdvancedButton),
      separator,
      Button(R::BottomBar, SummaryElement::Faq, str::kFaqButton, KzFaqButtonHandler, kHover),
  };
}
}  // namespace

namespace kz {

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
       .element = SummaryElement::FaqCard,
       .kind = ElementKind::PopupRoot,
       .handler = [](auto&, auto&) {}},
      {.widget = TwoLayerButton, .element = SummaryElement::FaqPicture},
      {.role = R::FaqBody, .widget = PageContainer, .element = SummaryElement::FaqBody},
      {.parent = R::FaqBody, .widget = TwoLayerButton, .element = SummaryElement::FaqLink, .kind = kAction},
      TokenTextRow(R::FaqBody, SummaryElement::FaqText, str::kFaqText),
  };
  DestroyNodeTree(KzPage().gKzFaqCardRoot);
  KzPage().gKzFaqCardRoot = BuildPageTree(rows, kKzFaqSheet);
}

}  // namespace foyer
