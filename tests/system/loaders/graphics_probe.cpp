// Draws text and a picture with the image's own resources, after feeding damaged copies of them to FreeType
// and libpng, which leave their error paths by longjmp.

#include "pictures/cursors.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/typeface.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/graphics_output.h"
#include "platform/uefi/protocols/simple_text_input.h"
#include "toolkit/fonts.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/images/image_decoder.h"

namespace foyer {
namespace {

constexpr int kRounds = 40;

Bytes Damaged(ByteSpan intact, int round) {
  Bytes bytes = ToBytes(intact);
  const size_t stride = 31 + 7 * static_cast<size_t>(round);
  for (size_t i = stride; i < bytes.size(); i += stride) bytes[i] ^= 0xF7;
  return bytes;
}

void TryDamagedFiles(gfx::Canvas& canvas) {
  const auto font = ReadFvRawFile(kTextFontGuid);
  const uint8_t* png = nullptr;
  size_t png_size = 0;
  LocateProtocol<ImageProviderProtocol>()->GetImage(&kDefaultImageSourceGuid, picture::kArrowCursor, &png,
                                                    &png_size);

  int refused = 0;
  for (int round = 0; round < kRounds; ++round) {
    if (!DecodeImage(Damaged({png, png_size}, round))) ++refused;
    const auto typeface = gfx::Typeface::Create(Damaged(font->span(), round));
    if (typeface) canvas.DrawText(u"Wäg@8ж", {0, 30}, {typeface->id(), 20}, {});
  }
  Log("Graphics probe: refused %d of %d damaged pictures", refused, kRounds);
}

void DrawCard(gfx::Canvas& canvas) {
  LoadSetupFonts();
  canvas.Fill(0xFF606060);
  canvas.FillRoundRect({20, 20, 380, 140}, 8, {.blur = {8}});
  canvas.FillRoundRect({20, 20, 380, 140}, 8, {.color = 0xFF2B2C2D});
  canvas.DrawText(u"Boot Priority", {40, 60}, {FindSetupFont(kHeadingFontGuid), 20}, {.color = gfx::kWhite});
  canvas.DrawText(u"Загрузка 中文 한국어", {40, 100}, {.size = 16}, {.color = gfx::kWhite});
  canvas.DrawBitmap(*GetImageCache().GetById(kDefaultImageSourceGuid, picture::kArrowCursor),
                    gfx::Point{300, 50});
}

Status Probe() {
  gfx::Bitmap card(400, 160);
  gfx::Canvas canvas(card);
  TryDamagedFiles(canvas);
  DrawCard(canvas);
  auto* screen = LocateProtocol<efi::GraphicsOutputProtocol>();
  screen->Blt(screen, card.EditPixels().data(), efi::BltOperation::BufferToVideo, 0, 0, 0, 0, card.width(),
              card.height(), 0);
  Log("Graphics probe: drawn");
  size_t index = 0;
  return gBS->WaitForEvent(1, &gST->con_in->wait_for_key, &index);
}

}  // namespace
}  // namespace foyer

efi::Status ImageMain(efi::Handle, efi::SystemTable*) { return foyer::Probe(); }
