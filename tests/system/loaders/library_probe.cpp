// Runs FreeType and libpng in the firmware on the files of its own drive: each .png is decoded, and each .ttf
// draws a line on the screen. Their error paths leave through longjmp, which is our runtime's.
#include "platform/gfx/canvas.h"
#include "platform/gfx/typeface.h"
#include "platform/images/png.h"
#include "platform/uefi/file.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "platform/uefi/protocols/loaded_image.h"
#include "platform/uefi/protocols/simple_text_input.h"

namespace {

using namespace foyer;

constexpr size_t kMaxFileSize = 1 << 20;
constexpr int kLineWidth = 600, kLineHeight = 40, kBaseline = 28, kFontSize = 17;
constexpr gfx::Color kInk = 0xFF1CECFE, kGround = 0xFF2B2C2D;

size_t gNextRow = 0;

void Show(const gfx::Bitmap& bitmap) {
  auto* screen = LocateProtocol<efi::GraphicsOutputProtocol>();
  screen->Blt(screen, const_cast<efi::BltPixel*>(bitmap.row(0)), efi::BltOperation::BufferToVideo, 0, 0, 0,
              gNextRow, bitmap.width(), bitmap.height(), 0);
  gNextRow += bitmap.height();
}

void ProbePicture(std::u16string_view name, ByteSpan file) {
  const auto picture = DecodePng(file);
  if (picture) Show(*picture);
  Log("Probe: %s %a", name, picture ? "decoded" : "refused");
}

void ProbeFont(std::u16string_view name, ByteSpan file) {
  const auto typeface = gfx::Typeface::Create(ToBytes(file));
  if (typeface) {
    gfx::Bitmap line(kLineWidth, kLineHeight);
    gfx::Canvas canvas(line);
    canvas.Fill(kGround);
    canvas.DrawText(u"Drawn with " + std::u16string(name), {1, kBaseline}, {typeface->id(), kFontSize},
                    {.color = kInk});
    Show(line);
  }
  Log("Probe: %s %a", name, typeface ? "decoded" : "refused");
}

}  // namespace

efi::Status ImageMain(efi::Handle image, efi::SystemTable*) {
  const auto root = File::OpenVolume(HandleProtocol<efi::LoadedImageProtocol>(image)->device);
  for (const FileEntry& entry : *root->List()) {
    if (entry.is_directory()) continue;
    const auto file = root->Open(entry.name)->ReadAll(kMaxFileSize);
    (entry.name.ends_with(u".png") ? ProbePicture : ProbeFont)(entry.name, file->span());
  }
  Log("Probe: done");
  size_t index = 0;
  return gBS->WaitForEvent(1, &gST->con_in->wait_for_key, &index);
}
