#include "frontend/pages/lighting_popup.h"

#include "engine/strings/hii_strings.h"
#include "frontend/binding/setup_hot_keys.h"
#include "frontend/pages/language_popup.h"
#include "frontend/pages/popup_style.h"
#include "frontend/pages/summary_page.h"
#include "frontend/setup_state.h"
#include "platform/protocols/board_variables.h"
#include "post_boot/vendor_var_cache.h"
#include "strings/front_window.h"

namespace foyer {
namespace {

// The bytes of SetupLedData that hold the mode; the others belong to the board's lighting firmware.
constexpr size_t kShownModeByte = 0;
constexpr size_t kKeptModeByte = 3;

// The working value, or empty when the engine has no such variable.
MutableByteSpan FindLedData() {
  if (FindCachedVariable(kSetupVariable).empty()) return {};
  const MutableByteSpan led = FindCachedVariable(kLedVariable);
  return led.size() > kKeptModeByte ? led : MutableByteSpan();
}

}  // namespace

std::unique_ptr<GuiNode> BuildLedPopup() { return BuildChoicePopup(LedModeListCallback, kLedPopupSheet); }

void OpenLedPopup(const GuiNodeDescriptor* button) {
  OpenChoicePopup(CurrentRun().gLedPopupRoot, BuildLedPopup, button);
}

void LedModeListCallback(GuiNodeDescriptor& list, int32_t selection) {
  const MutableByteSpan led = FindLedData();
  if (led.empty()) return;
  VendorElement& element = list.vendor;
  if (selection == kListFill) {
    element.list_texts = {OwnText(str::kLightingOff), OwnText(str::kLightingOn)};
    const uint8_t mode = led[kShownModeByte];
    element.list_index = mode == static_cast<uint8_t>(LightingMode::On) ? 1 : 0;
    return;
  }
  if (selection != static_cast<int32_t>(LightingMode::Off) &&
      selection != static_cast<int32_t>(LightingMode::On))
    return;
  led[kShownModeByte] = static_cast<uint8_t>(selection);
  led[kKeptModeByte] = static_cast<uint8_t>(selection);
  ReturnToPageWithNewTexts();
}

void HotKeyLedPopup() {
  const auto button_of = [](const std::unique_ptr<GuiNode>& page, ElementId id) -> const GuiNodeDescriptor* {
    if (!page || gShownTree != page.get()) return nullptr;
    const GuiNode* node = FindNodeById(*page, id);
    return node ? node->descriptor.get() : nullptr;
  };
  const GuiNodeDescriptor* button = button_of(CurrentRun().gAdvancedFrameRoot, kFrameLightingButton);
  if (!button) button = button_of(CurrentRun().gKzPageRoot, SummaryElement::Lighting);
  if (button) OpenLedPopup(button);
}

}  // namespace foyer
