#include "platform/images/bmp.h"

#include <array>

#include "platform/base/byte_reader.h"
#include "platform/images/new_picture.h"

namespace foyer {
namespace {

struct [[gnu::packed]] BmpHeader {
  uint16_t signature;
  uint32_t file_size;
  uint32_t reserved;
  uint32_t pixel_offset;
  uint32_t info_size;  // from here to the colour table
  uint32_t width;
  uint32_t height;
  uint16_t planes;
  uint16_t depth;
  uint32_t compression;
};
static_assert(sizeof(BmpHeader) == 34);

constexpr uint16_t kSignature = 'B' | 'M' << 8;
constexpr uint32_t kMinInfoSize = 40;
constexpr uint32_t kUncompressed = 0;
constexpr uint64_t kRowAlignmentBits = 32;

using Palette = std::array<gfx::Pixel, 256>;

bool IsSupported(const BmpHeader& header) {
  const int depth = header.depth;
  return header.signature == kSignature && header.info_size >= kMinInfoSize &&
         header.compression == kUncompressed &&
         (depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32);
}

// The colour table lies between the headers and the pixels. Entries that it lacks are black.
Palette ReadPalette(ByteSpan file, const BmpHeader& header) {
  ByteReader in(file.first(header.pixel_offset));
  in.Seek(offsetof(BmpHeader, info_size) + size_t{header.info_size});
  Palette palette;
  for (gfx::Pixel& entry : palette) entry = gfx::kBlack | in.U32();
  return palette;
}

void ConvertRow(ByteSpan source, size_t depth, const Palette& palette, std::span<gfx::Pixel> target) {
  for (size_t x = 0; x < target.size(); ++x) {
    const size_t bit = x * depth;
    const size_t byte = bit / 8;
    if (depth > 8) {
      target[x] = gfx::Rgb(source[byte + 2], source[byte + 1], source[byte]);
    } else {
      target[x] = palette[source[byte] >> (8 - depth - bit % 8) & ((1u << depth) - 1)];
    }
  }
}

}  // namespace

Result<gfx::Bitmap> ConvertBmpToBlt32(ByteSpan file) {
  ByteReader in(file);
  const auto header = in.Read<BmpHeader>();
  if (!IsSupported(header) || !in.Seek(header.pixel_offset).ok()) return Status::Unsupported;
  const size_t width = header.width;
  const size_t row_size = AlignUp(uint64_t{width} * header.depth, kRowAlignmentBits) / 8;
  if (row_size == 0 || in.remaining() / row_size < header.height) return Status::Unsupported;

  auto picture = NewPicture(header.width, header.height);
  if (!picture) return picture;
  const Palette palette = ReadPalette(file, header);
  const std::span<gfx::Pixel> pixels = picture->EditPixels();
  for (size_t y = header.height; y-- > 0;) {
    ConvertRow(in.Bytes(row_size), header.depth, palette, pixels.subspan(y * width, width));
  }
  picture->MarkOpaque();
  return picture;
}

}  // namespace foyer
