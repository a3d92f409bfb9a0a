#include "platform/images/png.h"

#include <png.h>

#include <csetjmp>

#include "platform/base/byte_reader.h"
#include "platform/base/scope.h"
#include "platform/images/new_picture.h"

namespace foyer {
namespace {

constexpr size_t kSignatureSize = 8;
constexpr size_t kChunkHeaderSize = 8;  // the length of its data, and its type
constexpr size_t kChunkCrcSize = 4;
constexpr uint32_t kPixelChunk = 'I' << 24 | 'D' << 16 | 'A' << 8 | 'T';
// Deflate makes at most 1032 bytes of one, and a pixel takes a bit at the very least: so a few bytes cannot
// claim a huge picture.
constexpr uint64_t kMaxPixelsPerByte = 1032 * 8;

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

void ReadBytes(png_structp png, png_bytep buffer, size_t count) {
  auto& in = *static_cast<ByteReader*>(png_get_io_ptr(png));
  const ByteSpan bytes = in.Bytes(count);
  if (!in.ok()) png_error(png, "truncated");
  std::ranges::copy(bytes, buffer);
}

[[noreturn]] void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void OnWarning(png_structp, png_const_charp) {}

// libpng reports an error by jumping back to the setjmp, so these two functions own nothing.

// Asks for four bytes a pixel, in a bitmap's order. Returns the number of passes over the rows, 0 on failure.
int ReadHeader(png_structp png, png_infop info) {
  if (setjmp(png_jmpbuf(png))) return 0;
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

bool ReadRows(png_structp png, int passes, std::span<gfx::Pixel> pixels, size_t width) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t start = 0; start < pixels.size(); start += width) {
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
  if (!ChunksFitTheFile(file)) return Status::Unsupported;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
  png_infop info = png_create_info_struct(png);
  const ScopeExit destroy([&] { png_destroy_read_struct(&png, &info, nullptr); });
  if (!info) return Status::OutOfResources;

  ByteReader in(file);
  png_set_read_fn(png, &in, ReadBytes);
  const int passes = ReadHeader(png, info);
  if (passes == 0) return Status::Unsupported;
  const uint32_t width = png_get_image_width(png, info);
  const uint32_t height = png_get_image_height(png, info);
  if (uint64_t{width} * height > file.size() * kMaxPixelsPerByte) return Status::Unsupported;
  auto picture = NewPicture(width, height);
  if (!picture) return picture;
  if (!ReadRows(png, passes, picture->EditPixels(), width)) return Status::Unsupported;
  PremultiplyAll(*picture);
  return picture;
}

}  // namespace foyer
