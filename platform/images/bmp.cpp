/*
 * Decodes Windows bitmaps into 32-bit pixels. The header is read first, then checked for a
 * supported format, a sound layout and an acceptable size, and the file must hold all rows before
 * a picture is allocated. Only then are the palette and the rows read, so the later steps rely on
 * the earlier checks and do not repeat them.
 */
#include "platform/images/bmp.h"

#include <array>

#include "platform/base/byte_reader.h"
#include "platform/images/new_picture.h"
#include "platform/images/refusal.h"

namespace foyer {
namespace {

// Packed because the file has no padding: file_size lies at offset 2. The braces around fields
// passed on elsewhere, as in uint32_t{header.info_size}, make aligned copies of them.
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
  uint32_t image_size;
  uint32_t resolution[2];
  uint32_t colors_used;  // 0 for as many as the depth can tell apart
};
static_assert(sizeof(BmpHeader) == 50);

// Multi-byte fields are little-endian, so the letters B and M read as 0x4D42.
constexpr uint16_t kSignature = 'B' | 'M' << 8;
constexpr size_t kFileHeaderSize = offsetof(BmpHeader, info_size);
constexpr uint32_t kCoreInfoSize = 12;
constexpr uint32_t kMinInfoSize = 40;
constexpr uint64_t kRowAlignmentBits = 32;
constexpr size_t kPaletteEntrySize = 4;
constexpr uint16_t kMaxPaletteDepth = 8;

enum class Compression : uint32_t { None = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

using Palette = std::array<gfx::Pixel, 1 << kMaxPaletteDepth>;

// Unsupported, with the reason in the log, for a file that this decoder does not take.
Status CheckSupported(const BmpHeader& header) {
  if (header.signature != kSignature) return NotSupported("A picture of unknown format");
  if (header.info_size == kCoreInfoSize) return NotSupported("BMP with a 12-byte header");
  if (header.info_size < kMinInfoSize)
    return Damaged("BMP", "its header is %u bytes", uint32_t{header.info_size});
  switch (Compression{header.compression}) {
    case Compression::None:
      break;
    case Compression::Rle8:
    case Compression::Rle4:
      return NotSupported("RLE-compressed BMP");
    case Compression::BitFields:
      return NotSupported("BMP with bit fields");
    default:
      return NotSupported("BMP of compression %u", uint32_t{header.compression});
  }
  // A negative height marks rows stored from the top down. Past this check, the height fits in 31
  // bits.
  if (static_cast<int32_t>(header.height) < 0) return NotSupported("Top-down BMP");
  switch (header.depth) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32:
      return Status::Success;
    default:
      return NotSupported("%u-bit BMP", uint16_t{header.depth});
  }
}

// The colour table starts behind the headers, and the pixels behind it. The file must hold every entry that
// the header declares, but entries that lie among the pixels are not read.
Status CheckLayout(const BmpHeader& header, size_t file_size) {
  // Worked out in 64 bits, so that a huge colors_used cannot wrap around. A 4-bit file with a
  // 40-byte info header and colors_used 0 has 16 entries, from byte 54 to byte 118.
  const uint64_t table = kFileHeaderSize + uint64_t{header.info_size};
  const uint64_t entries = header.colors_used != 0            ? header.colors_used
                           : header.depth <= kMaxPaletteDepth ? uint64_t{1} << header.depth
                                                              : 0;
  if (header.pixel_offset < table) return Damaged("BMP", "its pixels begin inside its headers");
  if (table + entries * kPaletteEntrySize > file_size) {
    return Damaged("BMP", "its colour table runs past the end of the file");
  }
  return Status::Success;
}

// The colour table lies between the headers and the pixels. Entries that it lacks are black.
Palette ReadPalette(ByteSpan file, const BmpHeader& header) {
  // Cutting the file at pixel_offset keeps pixels from being read as colours. The offset has to
  // lie within the file, which the caller's Seek establishes beforehand.
  ByteReader in(file.first(header.pixel_offset));
  in.Seek(kFileHeaderSize + size_t{header.info_size});
  Palette palette;
  // All 256 entries are filled whatever the depth, so no index that a row can hold falls outside
  // the table.
  for (gfx::Pixel& entry : palette) entry = gfx::kBlack | in.U32();
  return palette;
}

void ConvertRow(ByteSpan source, size_t depth, const Palette& palette, std::span<gfx::Pixel> target) {
  for (size_t x = 0; x < target.size(); ++x) {
    const size_t bit = x * depth;
    const size_t byte = bit / 8;
    if (depth > 8) {
      // The bytes are stored as blue, green, red. A fourth one, at 32 bits, is skipped.
      target[x] = gfx::Rgb(source[byte + 2], source[byte + 1], source[byte]);
    } else {
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12: byte 1,
      // shifted by 8 - 4 - 4 = 0 and masked with 15, its lower half.
      target[x] = palette[source[byte] >> (8 - depth - bit % 8) & ((1u << depth) - 1)];
    }
  }
}

}  // namespace

Result<gfx::Bitmap> ConvertBmpToBlt32(ByteSpan file) {
  ByteReader in(file);
  const auto header = in.Read<BmpHeader>();
  if (!in.ok()) return Damaged("BMP", "it ends inside its header");
  if (const Status status = CheckSupported(header); IsError(status)) return status;
  if (const Status status = CheckLayout(header, file.size()); IsError(status)) return status;
  const size_t width = header.width;
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, rounded up to 128, or
  // 16 bytes. A width of 0 would make this 0, so it must not get past CheckPictureSize to the
  // division below.
  const size_t row_size = AlignUp(uint64_t{width} * header.depth, kRowAlignmentBits) / 8;
  if (const Status status = CheckPictureSize(header.width, header.height); IsError(status)) return status;
  // Dividing what remains avoids a product of two sizes from the file. The last row counts with
  // its padding.
  if (!in.Seek(header.pixel_offset).ok() || in.remaining() / row_size < header.height) {
    return Damaged("BMP", "it ends before its last row");
  }

  auto picture = NewPicture(header.width, header.height);
  if (!picture) return picture;
  // Uses a reader of its own, so `in` stays at the first row of pixels.
  const Palette palette = ReadPalette(file, header);
  const std::span<gfx::Pixel> pixels = picture->EditPixels();
  // The file's first row is the bottom one, so y runs from height - 1 down to 0 while `in` moves
  // forwards.
  for (size_t y = header.height; y-- > 0;) {
    ConvertRow(in.Bytes(row_size), header.depth, palette, pixels.subspan(y * width, width));
  }
  picture->MarkOpaque();
  return picture;
}

}  // namespace foyer
