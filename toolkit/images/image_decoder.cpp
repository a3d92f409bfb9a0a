#include "toolkit/images/image_decoder.h"

#include "platform/base/byte_reader.h"
#include "platform/images/bmp.h"
#include "platform/images/jpeg.h"
#include "platform/images/png.h"

namespace foyer {

ImageDecoder CreateImageDecoder(ByteSpan file) {
  constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
  if (SameBytes(ByteReader(file).Bytes(sizeof kJpegSignature), kJpegSignature)) {
    return {ImageFormat::Jpeg, DecodeJfifImage};
  }
  if (HasPngSignature(file)) return {ImageFormat::Png, DecodePng};
  return {ImageFormat::Bmp, ConvertBmpToBlt32};
}

}  // namespace foyer
