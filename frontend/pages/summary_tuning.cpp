#include "frontend/pages/summary_page.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "frontend/board_specific/board_info.h"
#include "frontend/board_specific/chipset/platform_type.h"
#include "frontend/board_specific/tuning.h"
#include "frontend/pages/summary_parts.h"
#include "frontend/pages/summary_style.h"
#include "frontend/setup_state.h"
#include "strings/summary.h"
#include "toolkit/app/application.h"
#include "toolkit/widgets/buttons/animated_image_button.h"

namespace foyer {
namespace {

using enum WidgetType;
using namespace kz;

struct ModeLook {
  StringId name;
  uint16_t small_image;
  uint16_t large_image;
  gfx::Color color;
};
constexpr std::array<ModeLook, kTuningModeCount> kModeLooks = {{
    {str::kKzModePowerSaving, 1800, 1796, 0xFF6CE55A},
    {str::kKzModeNormal, 1801, 1797, 0xFFFFFFFF},
    {str::kKzModeOptimal, 1802, 1798, 0xFFFF0037},
    {str::kKzModeCustomized, 1803, 1799, theme::kAccent},
}};
constexpr uint8_t kNoMode = SummaryPageState::kNoMode;

bool PowerSavingOffered() {
  const std::optional<PlatformType> platform = ReadPlatformType();
  const bool restricted =
      platform == PlatformType::ChannelsLowFirst || platform == PlatformType::ChannelsLowFirstToo;
  return !restricted && !IsProcessorSignature800F80();
}

constexpr auto kPowerSaving = static_cast<uint8_t>(TuningMode::PowerSaving);
constexpr auto kNormal = static_cast<uint8_t>(TuningMode::Normal);
constexpr auto kOptimal = static_cast<uint8_t>(TuningMode::Optimal);

}  // namespace

namespace kz {

void KzModePrevious(GuiNodeDescriptor& element, const BoundValue& argument) {
  if (!Activated(argument)) return;
  CurrentRun().gCurrentFocus = &element;
  const bool power_saving = PowerSavingOffered();
  if (KzPage().gKzModeValue != kPowerSaving) {
    --KzPage().gKzModeValue;
    if (KzPage().gKzModeValue == kPowerSaving && !power_saving) KzPage().gKzModeValue = kOptimal;
  } else {
    KzPage().gKzModeValue = static_cast<uint8_t>(KzPage().gModeCount - 2);
  }
  KzPage().gArrowMode = KzPage().gKzModeValue;
  ShowKzModeSelector();
}

// The arrows and pictures go round the modes that a person may pick; Customized only comes from the settings.
void KzModeNext(GuiNodeDescriptor& element, const BoundValue& argument) {
  if (!Activated(argument)) return;
  CurrentRun().gCurrentFocus = &element;
  if (KzPage().gKzModeValue + 2 < KzPage().gModeCount)
    ++KzPage().gKzModeValue;
  else
    KzPage().gKzModeValue = kPowerSaving;
  if (KzPage().gKzModeValue == kPowerSaving && !PowerSavingOffered()) KzPage().gKzModeValue = kNormal;
  KzPage().gArrowMode = KzPage().gKzModeValue;
  ShowKzModeSelector();
}

void ResetKzModeSelector() {
  KzPage().gArrowMode = kNoMode;
  KzPage().gShownMode = kNoMode;
}

void ReloadKzModeSelector() {
  KzPage().gArrowMode = kNoMode;
  LoadKzTuningMode();
  ShowKzModeSelector();
}

}  // namespace kz

void LoadKzTuningMode() {
  const std::optional<TuningModeState> state = GetTuningMode();
  KzPage().gModeCount =
      state && state->count > 0 ? std::min(state->count, kTuningModeCount) : kTuningModeCount;
  KzPage().gKzModeValue = state ? std::min<uint8_t>(state->mode, KzPage().gModeCount - 1) : kNormal;
}

void ShowKzModeSelector() {
  GuiNode* name = Find(SummaryElement::ModeName);
  auto* small_image = WidgetOf<CAnimatedImageButton>(SummaryElement::SmallModeImage);
  auto* large_image = WidgetOf<CAnimatedImageButton>(SummaryElement::LargeModeImage);
  const auto show_name = [&](uint8_t mode) {
    if (!name) return;
    name->descriptor->vendor.token = kModeLooks[mode].name;
    if (CWidgetBase* widget = name->widget()) {
      for (const Look look : {Look::Normal, Look::Focused, Look::Hover, Look::HoverFocused})
        widget->GetStyle().text_colors[look] = kModeLooks[mode].color;
      widget->UpdateAppearance();
    }
  };
  if (KzPage().gArrowMode == kNoMode) {
    LoadKzTuningMode();
    const uint8_t mode = KzPage().gKzModeValue;
    show_name(mode);
    if (small_image) small_image->SetIconImage(kModeLooks[mode].small_image);
    if (large_image) large_image->SetIconImage(kModeLooks[mode].large_image);
    KzPage().gShownMode = mode;
  } else if (KzPage().gKzModeValue != KzPage().gShownMode && KzPage().gKzModeValue < kModeLooks.size()) {
    const uint8_t mode = KzPage().gKzModeValue;
    show_name(mode);
    const ModeLook* previous =
        KzPage().gShownMode < kModeLooks.size() ? &kModeLooks[KzPage().gShownMode] : nullptr;
    for (const auto& [image, id, old] :
         {std::tuple{small_image, kModeLooks[mode].small_image, previous ? previous->small_image : 0},
          std::tuple{large_image, kModeLooks[mode].large_image, previous ? previous->large_image : 0}}) {
      if (!image) continue;
      image->SetIconImage(id);
      image->SetPreviousImage(old);
      image->StartTransition();
    }
    CGuiApplication& application = GetGuiApplication();
    if (application.IsRequested(LoopHook::Tick)) application.RunHooks(LoopHook::Tick);
    KzPage().gShownMode = mode;
  }
  RefreshPart(SummaryElement::ModeName);
}

void ApplyKzTuningMode() {
  if (CurrentRun().gKzPageRoot) SetTuningMode(KzPage().gKzModeValue);
}

}  // namespace foyer
