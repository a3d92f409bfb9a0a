/*
 * Puts the generated fonts and pictures into the simulated firmware volume, and turns the screen's
 * pixels into a bitmap or a PNG file. SavePng builds the whole file in memory before writing it:
 * CompressRows prepares the pixels and WriteChunk frames each part.
 */
#include "tests/support/graphics_resources.h"

#include <zlib.h>

#include <fstream>

#include "board/image_provider/picture_store.h"
#include "platform/base/byte_writer.h"
#include "tests/support/firmware/firmware_volume.h"
#include "tests/support/firmware/screen.h"

namespace fake {
namespace {

constexpr struct {
  Guid guid;
  const char* name;
} kResourceFiles[] = {
#include "resource_files.inc"
};

void WriteChunk(ByteWriter& out, std::string_view type, ByteSpan data) {
  // The checksum covers the type and the data but not the length, so these two are joined first.
  const Bytes chunk = ByteWriter().Ascii(type).Bytes(data).Take();
  out.BigU32(static_cast<uint32_t>(data.size())).Bytes(chunk);
  out.BigU32(static_cast<uint32_t>(crc32_z(0, chunk.data(), chunk.size())));
}

Bytes CompressRows(const gfx::Bitmap& bitmap) {
  constexpr uint8_t kUnfiltered = 0;
  Bytes rows;
  for (int y = 0; y < bitmap.height(); ++y) {
    // In PNG each row begins with its filter type; zero means that the bytes are stored unchanged.
    rows.push_back(kUnfiltered);
    for (int x = 0; x < bitmap.width(); ++x) {
      // Bitmaps hold premultiplied colors, PNG plain ones: red 64 at alpha 128 is written as about
      // 128.
      const gfx::Color color = gfx::Unpremultiply(bitmap.at(x, y));
      rows.insert(rows.end(),
                  {gfx::RedOf(color), gfx::GreenOf(color), gfx::BlueOf(color), gfx::AlphaOf(color)});
    }
  }
  // The bound is the worst case. compress replaces it with the real length, to which the buffer is
  // then cut.
  uLongf size = compressBound(rows.size());
  Bytes compressed(size);
  compress(compressed.data(), &size, rows.data(), rows.size());
  compressed.resize(size);
  return compressed;
}

}  // namespace

void InstallFontsAndPictures() {
  for (const auto& [guid, name] : kResourceFiles) {
    gFirmwareFiles[guid] = {{efi::SectionType::Raw, ReadGeneratedFile(name)}};
  }
  board::InstallImageProvider();
}

gfx::Bitmap CaptureScreen() {
  gfx::Bitmap bitmap(static_cast<int>(gScreen.size.width), static_cast<int>(gScreen.size.height));
  // Screen pixels carry no alpha, so it is filled in here; otherwise they would count as
  // transparent.
  std::ranges::transform(gScreen.pixels, bitmap.EditPixels().begin(),
                         [](efi::BltPixel pixel) { return pixel | gfx::kBlack; });
  bitmap.MarkOpaque();
  return bitmap;
}

bool SavePng(const gfx::Bitmap& bitmap, const std::string& path) {
  constexpr uint8_t kBitsPerChannel = 8;
  constexpr uint8_t kColorWithAlpha = 6;
  ByteWriter header;
  header.BigU32(static_cast<uint32_t>(bitmap.width())).BigU32(static_cast<uint32_t>(bitmap.height()));
  // The three zeros are the compression, filter and interlace methods.
  header.U8(kBitsPerChannel).U8(kColorWithAlpha).Zeros(3);

  ByteWriter png;
  png.Ascii("\x89PNG\r\n\x1A\n");
  WriteChunk(png, "IHDR", header.span());
  WriteChunk(png, "IDAT", CompressRows(bitmap));
  WriteChunk(png, "IEND", {});
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.span().data()), static_cast<std::streamsize>(png.size()));
  // Flushing first lets a late write error, such as a full disk, show in the result. A file that
  // could not be opened gives false too.
  return file.flush().good();
}

}  // namespace fake
