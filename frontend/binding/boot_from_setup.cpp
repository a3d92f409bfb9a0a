#include "frontend/binding/boot_from_setup.h"

#include "engine/graphics_screen.h"

namespace foyer {

Status BootKeepingScreen(std::optional<PointerHandOver> pointer, const std::function<Status()>& boot) {
  const std::optional<Resolution> resolution = GetGraphicsResolution();
  SaveSetupScreen();
  if (pointer) SuspendSetupPointer(*pointer);
  const Status status = boot();
  FindSetupConsolesAgain();
  if (pointer) ResumeSetupPointer();
  if (resolution) SetGraphicsModeNearest(*resolution);
  RestoreSetupScreen();
  return status;
}

std::vector<std::u16string_view> SplitBootPaths(std::u16string_view list) {
  std::vector<std::u16string_view> paths;
  while (!list.empty()) {
    const size_t bar = list.find(u'|');
    paths.push_back(list.substr(0, bar));
    list = bar == list.npos ? std::u16string_view() : list.substr(bar + 1);
  }
  return paths;
}

}  // namespace foyer
