// The summary page: the board at a glance with live readings, the tuning mode, the memory profile, a preview
// of the processor fan's curve and the boot priority, reordered by dragging. Its names carry `Kz` (namespace
// `kz`), after the page's own title, "KZ System Tuning". gKzPageRoot (setup_state.h) holds its tree;
// ApplyKzTuningMode, StoreKzBootOrder and ReloadKzPage are declared there too. Its parts share
// summary_parts.h.
#pragma once

#include <cstdint>

#include "frontend/nodes/gui_node.h"

namespace foyer {

namespace element {
inline constexpr uint32_t kKzRoot = 47104;
inline constexpr uint32_t kKzTemperatureChart = 47139;
inline constexpr uint32_t kKzTemperatureText = 47140;
inline constexpr uint32_t kKzProfileChoice = 47162;
inline constexpr uint32_t kKzFanRows = 47180;
inline constexpr uint32_t kKzFanRow = 47181;
inline constexpr uint32_t kKzFanIcon = 47182;
inline constexpr uint32_t kKzFanSpeed = 47184;
inline constexpr uint32_t kKzFanPreview = 47187;
inline constexpr uint32_t kKzModeArea = 47192;
inline constexpr uint32_t kKzLargeModeImage = 47195;
inline constexpr uint32_t kKzSmallModeImage = 47199;
inline constexpr uint32_t kKzModeName = 47209;
inline constexpr uint32_t kKzModeLeft = 47210;
inline constexpr uint32_t kKzModeRight = 47211;
inline constexpr uint32_t kKzBootArea = 47212;
inline constexpr uint32_t kKzBootList = 47216;
// A boot item's element is this plus its device class, 0 to 9.
inline constexpr uint32_t kKzBootItem = 47228;
}  // namespace element

// The mode that the selector shows, and that leaving or saving the page applies.
inline uint8_t gKzModeValue = 0;

// Once per setup start: the texts of the board, the tuning mode, the tree, the FAQ card and the fan rows.
void FillKzPage();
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
