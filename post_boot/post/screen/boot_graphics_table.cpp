#include "post_boot/post/screen/boot_graphics_table.h"

#include <algorithm>
#include <cstring>

#include "engine/boot_logo_table.h"
#include "engine/graphics_screen.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/pool.h"

namespace foyer {
namespace {

constexpr size_t kBmpHeaderSize = 54;
constexpr uint32_t kBmpInfoSize = 40;
constexpr size_t kBytesPerPixel = 3;
constexpr size_t kRowAlignment = 4;
constexpr size_t kMinImageBuffer = 4 << 20;

constexpr efi::AcpiTableHeader kTableHeader = {
    .signature = {'B', 'G', 'R', 'T'},
    .length = sizeof(efi::BootGraphicsResourceTable),
    .revision = 1,
    .checksum = 0,
    .oem_id = {'T', 'O', 'L', 'V', 'A', 'R'},
    .oem_table_id = "Z E L ",
    .oem_revision = 0x01072009,
    .creator_id = {'Z', 'E', 'L', ' '},
    .creator_revision = 0x00010013,
};

Bytes BmpHeader(uint32_t width, uint32_t height, uint32_t image_size) {
  ByteWriter out;
  out.Ascii("BM").U32(kBmpHeaderSize + image_size).U32(0).U32(kBmpHeaderSize);
  out.U32(kBmpInfoSize).U32(width).U32(height).U16(1).U16(kBytesPerPixel * 8).U32(0).U32(image_size);
  return out.Zeros(kBmpHeaderSize - out.size()).Take();
}

// A 24-bit, bottom-up BMP file of an area of the screen.
Result<PoolBuffer> CaptureLogoAsBmp(const gfx::Rect& area) {
  const size_t width = area.width();
  const size_t height = area.height();
  const size_t row_size = AlignUp(width * kBytesPerPixel, kRowAlignment);
  auto file = PoolBuffer::Allocate(std::max(kBmpHeaderSize + height * row_size, kMinImageBuffer));
  if (!file) return file;
  std::ranges::copy(BmpHeader(width, height, height * row_size), file->data());

  std::vector<efi::BltPixel> pixels(width);
  for (size_t row = 0; row < height; ++row) {
    const Status status =
        gGraphicsOutput->Blt(gGraphicsOutput, pixels.data(), efi::BltOperation::VideoToBuffer, area.left,
                             area.bottom - 1 - row, 0, 0, width, 1, 0);
    if (IsError(status)) return status;
    uint8_t* const out = file->data() + kBmpHeaderSize + row * row_size;
    for (size_t x = 0; x < width; ++x) std::memcpy(out + x * kBytesPerPixel, &pixels[x], kBytesPerPixel);
  }
  return file;
}

}  // namespace

void PublishBootLogo(const gfx::Rect& area) {
  auto bmp = CaptureLogoAsBmp(area);
  if (!bmp) return;
  const Status status = InstallBootLogoTable({
      .header = kTableHeader,
      .version = 1,
      .status = 0,  // The screen is cleared before a loader starts.
      .image_type = 0,
      .image_address = reinterpret_cast<uintptr_t>(bmp->data()),
      .image_x = static_cast<uint32_t>(area.left),
      .image_y = static_cast<uint32_t>(area.top),
  });
  if (!IsError(status)) bmp->release();
}

}  // namespace foyer
