// The summary page: the board at a glance with live readings, the tuning mode, the memory profile, a preview
// of the processor fan's curve and the boot priority, reordered by dragging. Its names carry `Kz` (namespace
// `kz`), after the page's own title, "KZ System Tuning". gKzPageRoot (setup_state.h) holds its tree;
// ApplyKzTuningMode, StoreKzBootOrder and ReloadKzPage are declared there too. Its parts share
// summary_parts.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "frontend/board_specific/tuning.h"
#include "frontend/nodes/gui_node.h"
#include "toolkit/widgets/fan/fan_curve.h"

namespace foyer {

// The page's elements: the style-sheet classes of its nodes.
enum class SummaryElement : uint32_t {
  Root,
  Body,
  Background,
  Logo,
  Title,
  Header,
  ClockArea,
  Clock,
  Divider,
  HeaderBar,
  HeaderButtons,
  Language,
  Search,
  Lighting,
  Information,
  LeftColumn,
  InformationTitle,
  ModelLine,
  ProcessorLine,
  SpeedLine,
  MemoryLine,
  TemperatureBlock,
  TemperatureTitle,
  TemperatureChart,
  TemperatureText,
  VoltageBlock,
  ReadingTitle,
  ReadingValue,
  MemoryBlock,
  DramColumn,
  SectionTitle,
  DimmLine,
  ProfileTitle,
  ProfileRow,
  ProfileChoice,
  ProfileName,
  StorageColumn,
  PortList,
  PortLine,
  FanBlock,
  FanTitle,
  FanList,
  FanRows,
  FanRow,
  FanIcon,
  FanLabel,
  FanSpeed,
  FanChartTitle,
  FanChartGround,
  FanPreview,
  FanButton,
  RightColumn,
  ModeArea,
  TuningTitle,
  TuningHelp,
  LargeModeImage,
  SmallModeImage,
  QuietLabel,
  PerformanceLabel,
  EnergySavingLabel,
  ModeName,
  ModeLeft,
  ModeRight,
  BootArea,
  BootTitle,
  BootHelp,
  SwitchAll,
  BootList,
  BootMenuArea,
  BootMenuDivider,
  BootMenu,
  BottomBar,
  Separator,
  Default,
  SaveExit,
  Advanced,
  Faq,
  FaqCard,
  FaqPicture,
  FaqBody,
  FaqLink,
  FaqText,
  BootItem,  // A boot item is this and its device class, 0 to 9, after it; so it stays last.
};
void ElementBlock(SummaryElement);

// The page's own state in a run of setup, which holds it.
struct SummaryPageState {
  static constexpr uint8_t kNoMode = 0xFF;
  static constexpr size_t kFanSpeedSlots = 6;

  // The mode that the selector shows, and that leaving or saving the page applies.
  uint8_t gKzModeValue = 0;
  // The modes that the board offers, the one under the arrows and the one drawn large.
  uint8_t gModeCount = kTuningModeCount;
  uint8_t gArrowMode = kNoMode;
  uint8_t gShownMode = kNoMode;

  // The boot priority list was filled, and is shown whole.
  bool gBootListLoaded = false;
  bool gBootListExpanded = false;

  // The frame's focus while the page is shown.
  const GuiNodeDescriptor* gFrameFocus = nullptr;

  // The last speed read of each fan text, by its board-information index from CpuFan on, and the sensor
  // read next.
  std::array<int64_t, kFanSpeedSlots> gFanSpeeds{};
  size_t gSensorIndex = 0;
  // The preview of the processor fan's working curve, in the preview's pixels.
  FanCurveRecord gPreviewPixels;

  // The FAQ card, a tree of its own over the page.
  std::unique_ptr<GuiNode> gKzFaqCardRoot;

  // The start of setup left the filling until the first page had shown.
  bool fill_put_off = false;
};
// The page's state in the run under way.
SummaryPageState& KzPage();

// Once per setup start: the texts of the board, the tuning mode, the tree, the FAQ card and the fan rows.
void FillKzPage();
// The start of setup leaves the filling until the first page has shown and the screen is calm, or until the
// page is wanted, whichever comes first. Nothing of the page is seen before it.
void PutOffKzPage();
// Fills the page if its filling was put off; true when it was.
bool FillPutOffKzPage();
void BuildKzPage();
void BuildKzFaqPopup();
void BuildKzFanRows();

// The page in place of the Advanced frame, and the frame again; the frame's focus is remembered between.
void ShowKzMode();
void ShowAdvancedMode();

// One step of the readings: a sensor each tick, and every fifth tick the fan icons and the temperature chart.
void KzSensorTick(GuiNodeDescriptor& element);
// Fans that turn turn on the screen; `animate` false stops them all.
void UpdateKzFanIcons(bool animate);
void ShowKzModeSelector();
void LoadKzTuningMode();
// The memory profile's choice and name, from the modules' own interface; "Disabled" without one.
void RefreshKzProfileLine(bool force);
// The preview follows the processor fan's working curve.
void PrepareKzChartStyles();
void RefreshKzFanChart();

// The boot list from the working BootOrder: one item for each option that is neither hidden nor missing.
void LoadKzBootPriority();

}  // namespace foyer
