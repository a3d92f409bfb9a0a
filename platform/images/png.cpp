#include "platform/images/png.h"

#include <png.h>

#include <csetjmp>

#include "platform/base/byte_reader.h"
#include "platform/base/scope.h"
#include "platform/images/new_picture.h"
#include "platform/images/refusal.h"

namespace foyer {
namespace {

constexpr size_t kSignatureSize = 8;
constexpr size_t kChunkHeaderSize = 8;  // the length of its data, and its type
constexpr size_t kChunkCrcSize = 4;
constexpr uint32_t kPixelChunk = 'I' << 24 | 'D' << 16 | 'A' << 8 | 'T';
// Deflate makes at most 1032 bytes of one, and a pixel takes a bit at the very least: so a few bytes cannot
// claim a huge picture.
constexpr uint64_t kMaxPixelsPerByte = 1032 * 8;
// What libpng may read of the pixel data once it has begun the last row: the row, coded at worst at twice its
// size, the buffer that libpng reads ahead, and the end of the stream. Whatever follows the last row would be
// inflated only to be thrown away.
constexpr size_t kLastRowCodingFactor = 2;
constexpr size_t kLastRowSlack = 16 << 10;

constexpr std::string_view kName = "PNG";

// libpng believes the length of a chunk that it keeps, such as a text, and allocates that much before it
// reads a byte of it: a few bytes could claim gigabytes. So every chunk ahead of the pixels must fit in the
// file.
bool ChunksFitTheFile(ByteSpan file) {
  ByteReader in(file);
  in.Skip(kSignatureSize);
  while (in.remaining() >= kChunkHeaderSize) {
    const uint32_t length = in.BigU32();
    if (in.BigU32() == kPixelChunk) return true;
    if (!in.Skip(size_t{length} + kChunkCrcSize).ok()) return false;
  }
  return true;
}

// The file as libpng reads it, which counts what it reads of the pixel data while a budget is set.
class Source {
 public:
  explicit Source(ByteSpan file) : file_(file), in_(file), next_chunk_(kSignatureSize) {}

  // From now on, libpng may read only this many more bytes of pixel data.
  void LimitPixelData(size_t budget) { budget_ = pixel_data_read_ + budget; }

  void Read(png_structp png, std::span<uint8_t> buffer) {
    const size_t start = in_.position();
    const ByteSpan bytes = in_.Bytes(buffer.size());
    if (!in_.ok()) png_error(png, "it ends early");
    const size_t pixel_data_read = CountPixelData(start, bytes.size());
    if (budget_ && pixel_data_read > *budget_) png_error(png, "its pixel data go on past its last row");
    std::ranges::copy(bytes, buffer.begin());
  }

 private:
  // libpng reads the file in order, so the chunks are followed as it goes.
  size_t CountPixelData(size_t start, size_t count) {
    while (start >= next_chunk_) {
      ByteReader header(file_);
      header.Seek(next_chunk_);
      const uint32_t length = header.BigU32();
      in_pixel_chunk_ = header.BigU32() == kPixelChunk;
      data_start_ = next_chunk_ + kChunkHeaderSize;
      data_end_ = data_start_ + length;
      next_chunk_ = data_end_ + kChunkCrcSize;
    }
    if (in_pixel_chunk_ && start >= data_start_ && start < data_end_) {
      pixel_data_read_ += std::min(count, data_end_ - start);
    }
    return pixel_data_read_;
  }

  ByteSpan file_;
  ByteReader in_;
  std::optional<size_t> budget_;
  size_t next_chunk_;
  size_t data_start_ = 0;
  size_t data_end_ = 0;
  bool in_pixel_chunk_ = false;
  size_t pixel_data_read_ = 0;
};

void ReadBytes(png_structp png, png_bytep buffer, size_t count) {
  static_cast<Source*>(png_get_io_ptr(png))->Read(png, {buffer, count});
}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  Damaged(kName, "%a", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// libpng reports an error by jumping back to the setjmp, so these two functions own nothing.

// Asks for four bytes a pixel, in a bitmap's order. Returns the number of passes over the rows, 0 on failure.
int ReadHeader(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return 0;
  // Only the header, palette, transparency and pixels are used: texts, profiles and the other ancillary
  // chunks are skipped unread, so none of them is inflated or kept.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, gfx::kOpaque, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  return png_get_rowbytes(png, info) == png_get_image_width(png, info) * sizeof(gfx::Pixel) ? passes : 0;
}

bool ReadRows(png_structp png, Source& source, int passes, std::span<gfx::Pixel> pixels, size_t width) {
  if (setjmp(png_jmpbuf(png))) return false;
  const size_t last_row = pixels.size() - width;
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t start = 0; start < pixels.size(); start += width) {
      if (pass == passes - 1 && start == last_row) {
        // Bytes of a row as the file codes it: a filter byte, and at most eight bytes a pixel.
        constexpr size_t kMaxCodedPixel = 8;
        source.LimitPixelData(kLastRowCodingFactor * (1 + width * kMaxCodedPixel) + kLastRowSlack);
      }
      png_read_row(png, reinterpret_cast<png_bytep>(&pixels[start]), nullptr);
    }
  }
  return true;
}

void PremultiplyAll(gfx::Bitmap& picture) {
  bool opaque = true;
  for (gfx::Pixel& pixel : picture.EditPixels()) {
    if (gfx::AlphaOf(pixel) == gfx::kOpaque) continue;
    pixel = gfx::Premultiply(pixel);
    opaque = false;
  }
  if (opaque) picture.MarkOpaque();
}

}  // namespace

bool HasPngSignature(ByteSpan file) {
  return file.size() >= kSignatureSize && png_sig_cmp(file.data(), 0, kSignatureSize) == 0;
}

Result<gfx::Bitmap> DecodePng(ByteSpan file) {
  if (!ChunksFitTheFile(file)) return Damaged(kName, "a chunk runs past the end of the file");
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png_create_info_struct(png);
  const ScopeExit destroy([&] { png_destroy_read_struct(&png, &info, nullptr); });
  if (!info) return Status::OutOfResources;

  Source source(file);
  png_set_read_fn(png, &source, ReadBytes);
  const int passes = ReadHeader(png, info);
  if (passes == 0) return Status::Unsupported;
  const uint32_t width = png_get_image_width(png, info);
  const uint32_t height = png_get_image_height(png, info);
  if (const Status status = CheckPictureSize(width, height); IsError(status)) return status;
  if (uint64_t{width} * height > file.size() * kMaxPixelsPerByte) {
    return Damaged(kName, "its pixel data are too short for %u by %u pixels", width, height);
  }
  auto picture = NewPicture(width, height);
  if (!picture) return picture;
  if (!ReadRows(png, source, passes, picture->EditPixels(), width)) return Status::Unsupported;
  PremultiplyAll(*picture);
  return picture;
}

}  // namespace foyer
