// Logs the width of the console's glyph for each character of \text.txt (UTF-16), or that it has none.
#include "platform/base/byte_reader.h"
#include "platform/uefi/file.h"
#include "platform/uefi/log.h"
#include "platform/uefi/protocol.h"
#include "platform/uefi/protocols/hii_font.h"
#include "platform/uefi/protocols/loaded_image.h"

using namespace foyer;

efi::Status ImageMain(efi::Handle image, efi::SystemTable*) {
  constexpr size_t kMaxSize = 1 << 16;
  auto* font = LocateProtocol<efi::HiiFontProtocol>();
  const auto text =
      File::Open(HandleProtocol<efi::LoadedImageProtocol>(image)->device, u"text.txt")->ReadAll(kMaxSize);
  for (ByteReader in(text->span()); !in.empty();) {
    const uint16_t character = in.U16();
    efi::ImageOutput* glyph = nullptr;
    const Status status = font->GetGlyph(font, character, nullptr, &glyph, nullptr);
    Log("Glyph %04X: %u", character, status == Status::Success ? glyph->width : 0);
  }
  Log("Glyphs: done");
  return Status::Success;
}
