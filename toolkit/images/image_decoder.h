#pragma once

#include "platform/base/bytes.h"
#include "platform/gfx/bitmap.h"
#include "platform/uefi/result.h"

namespace foyer {

enum class ImageFormat { Bmp, Jpeg, Png };

struct ImageDecoder {
  ImageFormat format;
  Result<gfx::Bitmap> (*Decode)(ByteSpan file);
};

// Chooses by the file's first bytes. What is neither JPEG nor PNG is left to the BMP decoder to refuse.
ImageDecoder CreateImageDecoder(ByteSpan file);

inline Result<gfx::Bitmap> DecodeImage(ByteSpan file) { return CreateImageDecoder(file).Decode(file); }

}  // namespace foyer
