#include "post_boot/post/screen/screen_snapshot.h"

#include "engine/text_ui/console_output.h"
#include "post_boot/post/screen/text_console.h"

namespace foyer {
namespace {

Status Transfer(const ScreenSnapshot& snapshot, efi::BltOperation direction) {
  return gGraphicsOutput->Blt(gGraphicsOutput, reinterpret_cast<efi::BltPixel*>(snapshot.pixels.data()),
                              direction, 0, 0, 0, 0, snapshot.size.width, snapshot.size.height, 0);
}

}  // namespace

std::optional<ScreenSnapshot> TakeScreenSnapshot() {
  const auto size = GetGraphicsResolution();
  if (!size) return std::nullopt;
  auto pixels = PoolBuffer::Allocate(size->width * size->height * sizeof(efi::BltPixel));
  if (!pixels) return std::nullopt;
  ScreenSnapshot snapshot{*size, std::move(*pixels)};
  if (IsError(Transfer(snapshot, efi::BltOperation::VideoToBuffer))) return std::nullopt;
  return snapshot;
}

void ShowScreenSnapshot(const ScreenSnapshot& snapshot) {
  if (GetGraphicsResolution() != snapshot.size) SetGraphicsModeNearest(snapshot.size);
  if (GetGraphicsResolution() == snapshot.size) Transfer(snapshot, efi::BltOperation::BufferToVideo);
}

CapturedPostScreen CaptureGraphicsScreen() {
  return {IsLogoShown() ? TakeScreenSnapshot() : std::nullopt, SaveScreen()};
}

void RestoreGraphicsScreen(const CapturedPostScreen& captured) {
  gScreenBuffer = *captured.text;
  if (captured.logo && IsLogoShown()) {
    SetScreenMode(ScreenMode::Graphics);
    ShowScreenSnapshot(*captured.logo);
    NoteConsoleCleared();
  } else {
    DropLogo();
    InitTextConsole();
  }
}

}  // namespace foyer
