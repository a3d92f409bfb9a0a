#include "post_boot/post/board_hooks/boot_graphics_mode.h"

#include <algorithm>

#include "engine/graphics_screen.h"
#include "engine/state.h"
#include "platform/protocols/board_variables.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/edid_active.h"

namespace foyer {
namespace {

constexpr Resolution kFallbackResolution{1024, 768};
constexpr uint32_t kModeLimit = 255;

constexpr size_t kEdidBlockSize = 128;
constexpr size_t kEdidFeatures = 24;
constexpr uint8_t kFirstTimingIsPreferred = 0x02;
// In the first detailed timing: a size's low byte, and the byte whose upper half holds its high bits.
constexpr size_t kWidthLow = 56;
constexpr size_t kWidthHigh = 58;
constexpr size_t kHeightLow = 59;
constexpr size_t kHeightHigh = 61;

std::optional<Resolution> PreferredResolution(const efi::EdidActiveProtocol& monitor) {
  const uint8_t* const edid = monitor.edid;
  if (!edid || monitor.size < kEdidBlockSize || !(edid[kEdidFeatures] & kFirstTimingIsPreferred))
    return std::nullopt;
  const auto side = [edid](size_t low, size_t high) {
    return static_cast<size_t>(edid[high] >> 4 << 8 | edid[low]);
  };
  const Resolution size{side(kWidthLow, kWidthHigh), side(kHeightLow, kHeightHigh)};
  if (size.width == 0 || size.height == 0) return std::nullopt;
  return size;
}

std::optional<uint32_t> ChooseMode(efi::GraphicsOutputProtocol& display,
                                   std::optional<Resolution> preferred) {
  std::optional<uint32_t> exact;
  std::optional<uint32_t> same_shape;
  std::optional<uint32_t> fallback;
  for (uint32_t mode = 0; mode < std::min(display.mode->max_mode, kModeLimit); ++mode) {
    const auto size = GetModeResolution(display, mode);
    if (!size) continue;
    if (size == preferred) exact = mode;
    if (preferred && size->width * preferred->height == size->height * preferred->width) same_shape = mode;
    if (size == kFallbackResolution) fallback = mode;
  }
  if (exact) return exact;
  return same_shape ? same_shape : fallback;
}

}  // namespace

void SelectBootGraphicsMode() {
  const efi::Handle handle = FindDisplayHandle();
  if (!handle) return;
  auto& display = *HandleProtocol<efi::GraphicsOutputProtocol>(handle);

  std::optional<Resolution> preferred;
  if (const auto* const monitor = HandleProtocol<efi::EdidActiveProtocol>(handle)) {
    if (ReadVariableByte(kPasswordVariable, kLogoModeOffset) != ToUnderlying(LogoMode::Scaled)) {
      return ClearGraphicsScreen();
    }
    preferred = PreferredResolution(*monitor);
  }
  const auto mode = ChooseMode(display, preferred);
  if (!mode) return;
  // Setting the current mode again would only make the monitor blink.
  if (*mode != display.mode->mode) display.SetMode(&display, *mode);
  ClearGraphicsScreen();
}

}  // namespace foyer
