// The lighting popup: OFF and ON, kept in bytes 0 and 3 of the working SetupLedData. F4 opens it under the
// lighting button of the Advanced frame or of the summary page; HotKeyLedPopup is declared with
// the other hot keys (setup_hot_keys.h).
#pragma once

#include <memory>

#include "frontend/nodes/gui_node.h"
#include "frontend/pages/advanced_frame.h"
#include "platform/uefi/variable.h"

namespace foyer {

// The lighting buttons that F4 opens the popup under.
inline constexpr FrameElement kFrameLightingButton = FrameElement::Lighting;

enum class LightingMode : uint8_t { Off = 0, On = 1 };

std::unique_ptr<GuiNode> BuildLedPopup();
void OpenLedPopup(const GuiNodeDescriptor* button = nullptr);
void LedModeListCallback(GuiNodeDescriptor& list, int32_t selection);

}  // namespace foyer
