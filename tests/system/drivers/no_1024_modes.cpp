// A display that offers no mode 1024 pixels wide: each Graphics Output instance that appears lists only its
// other modes, numbered afresh, as an adapter without such modes would.
#include <optional>
#include <vector>

#include "platform/uefi/event.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/graphics_output.h"

namespace {

using namespace foyer;

constexpr uint32_t kHiddenWidth = 1024;
constexpr size_t kMostDisplays = 4;

struct Display {
  efi::GraphicsOutputProtocol* protocol = nullptr;
  decltype(efi::GraphicsOutputProtocol::QueryMode) query = nullptr;
  decltype(efi::GraphicsOutputProtocol::SetMode) set = nullptr;
  std::vector<uint32_t> modes;  // Our numbers, to the adapter's.
};

std::vector<Display> gDisplays;

Display* Find(efi::GraphicsOutputProtocol* protocol) {
  for (Display& display : gDisplays) {
    if (display.protocol == protocol) return &display;
  }
  return nullptr;
}

Status QueryMode(efi::GraphicsOutputProtocol* self, uint32_t mode, size_t* size,
                 efi::GraphicsModeInformation** info) {
  Display* display = Find(self);
  if (!display || mode >= display->modes.size()) return Status::InvalidParameter;
  return display->query(self, display->modes[mode], size, info);
}

Status SetMode(efi::GraphicsOutputProtocol* self, uint32_t mode) {
  Display* display = Find(self);
  if (!display || mode >= display->modes.size()) return Status::Unsupported;
  const Status status = display->set(self, display->modes[mode]);
  self->mode->max_mode = static_cast<uint32_t>(display->modes.size());
  self->mode->mode = mode;
  return status;
}

void Wrap(efi::GraphicsOutputProtocol* protocol) {
  if (Find(protocol) || gDisplays.size() == kMostDisplays) return;
  Display display{protocol, protocol->QueryMode, protocol->SetMode, {}};
  std::optional<uint32_t> current;
  for (uint32_t mode = 0; mode < protocol->mode->max_mode; ++mode) {
    size_t size = 0;
    efi::GraphicsModeInformation* info = nullptr;
    if (IsError(display.query(protocol, mode, &size, &info)) || !info) continue;
    const bool hidden = info->width == kHiddenWidth;
    gBS->FreePool(info);
    if (hidden) continue;
    if (mode == protocol->mode->mode) current = static_cast<uint32_t>(display.modes.size());
    display.modes.push_back(mode);
  }
  if (display.modes.empty()) return;
  gDisplays.push_back(std::move(display));
  protocol->QueryMode = QueryMode;
  protocol->SetMode = SetMode;
  // Such an adapter could not be in a hidden mode: it starts in its first one, the display's preferred.
  if (current) {
    protocol->mode->max_mode = static_cast<uint32_t>(gDisplays.back().modes.size());
    protocol->mode->mode = *current;
  } else {
    SetMode(protocol, 0);
  }
  Log("Display: %u modes without a 1024-wide one, in %ux%u", protocol->mode->max_mode,
      protocol->mode->info->width, protocol->mode->info->height);
}

void WrapAll() {
  for (efi::Handle handle : LocateHandles<efi::GraphicsOutputProtocol>()) {
    if (auto* protocol = HandleProtocol<efi::GraphicsOutputProtocol>(handle)) Wrap(protocol);
  }
}

}  // namespace

efi::Status ImageMain(efi::Handle, efi::SystemTable*) {
  gDisplays.reserve(kMostDisplays);
  static const auto arrivals = Event::OnProtocol(efi::GraphicsOutputProtocol::kGuid, WrapAll);
  WrapAll();
  return Status::Success;
}
