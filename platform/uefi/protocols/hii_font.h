#pragma once

#include "platform/uefi/protocols/graphics_output.h"

namespace efi {

inline constexpr uint16_t kGlyphWidth = 8;
inline constexpr uint16_t kGlyphHeight = 19;

struct ImageOutput {
  uint16_t width;
  uint16_t height;
  union {
    BltPixel* bitmap;
    GraphicsOutputProtocol* screen;
  };
};
static_assert(sizeof(ImageOutput) == 16);

struct HiiFontProtocol {
  static constexpr Guid kGuid = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;
  using Self = HiiFontProtocol;

  void* StringToImage;
  void* StringIdToImage;
  // The caller frees the image and its bitmap.
  Status (*GetGlyph)(Self*, char16_t character, const void* display_info, ImageOutput** image,
                     size_t* baseline);
  void* GetFontInfo;
};

}  // namespace efi
