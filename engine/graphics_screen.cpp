#include "engine/graphics_screen.h"

#include <algorithm>

#include "engine/text_ui/text_screen.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/device_path.h"

namespace foyer {
namespace {

size_t Difference(size_t a, size_t b) { return std::max(a, b) - std::min(a, b); }

}  // namespace

efi::Handle FindDisplayHandle() {
  for (const efi::Handle handle : LocateHandles<efi::GraphicsOutputProtocol>()) {
    if (HasProtocol(handle, efi::DevicePathProtocol::kGuid)) return handle;
  }
  return nullptr;
}

bool LocateGraphicsOutput() {
  gGraphicsOutput = FindDisplayHandle() ? LocateProtocol<efi::GraphicsOutputProtocol>() : nullptr;
  return gGraphicsOutput != nullptr;
}

std::optional<Resolution> GetGraphicsResolution() {
  if (!gGraphicsOutput || !gGraphicsOutput->mode || !gGraphicsOutput->mode->info) return std::nullopt;
  return Resolution{gGraphicsOutput->mode->info->width, gGraphicsOutput->mode->info->height};
}

std::optional<Resolution> GetModeResolution(efi::GraphicsOutputProtocol& display, uint32_t mode) {
  PoolPtr<efi::GraphicsModeInformation> info;
  size_t size = 0;
  if (IsError(display.QueryMode(&display, mode, &size, info.out())) || !info) return std::nullopt;
  return Resolution{info->width, info->height};
}

void SetGraphicsModeNearest(Resolution wanted) {
  if (!GetGraphicsResolution()) return;
  std::optional<uint32_t> nearest;
  size_t nearest_distance = SIZE_MAX;
  for (uint32_t mode = 0; mode < gGraphicsOutput->mode->max_mode; ++mode) {
    const auto size = GetModeResolution(*gGraphicsOutput, mode);
    if (!size) continue;
    const size_t distance = Difference(size->width, wanted.width) + Difference(size->height, wanted.height);
    if (distance > nearest_distance) continue;
    nearest = mode;
    nearest_distance = distance;
  }
  if (!nearest) return;
  gGraphicsOutput->SetMode(gGraphicsOutput, *nearest);
  ForgetConsoleContents();
}

void ClearGraphicsScreen() {
  const auto screen = GetGraphicsResolution();
  if (!screen) return;
  efi::BltPixel black = 0;
  gGraphicsOutput->Blt(gGraphicsOutput, &black, efi::BltOperation::VideoFill, 0, 0, 0, 0, screen->width,
                       screen->height, 0);
  ForgetConsoleContents();
}

}  // namespace foyer
