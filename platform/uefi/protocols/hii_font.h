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

enum class HiiOutFlag : uint32_t { Wrap = 0x2 };

// Two colours for the system font.
struct FontDisplayInfo {
  static constexpr uint32_t kSystemFontSizeAndStyle = 0x7;

  BltPixel foreground;
  BltPixel background;
  uint32_t mask = kSystemFontSizeAndStyle;
  uint32_t font_style = 0;
  uint16_t font_size = 0;
  char16_t font_name[1] = {};
};
static_assert(sizeof(FontDisplayInfo) == 20);

struct HiiRowInfo {
  size_t start_index;
  size_t end_index;
  size_t line_height;
  size_t line_width;
  size_t baseline_offset;
};

struct HiiFontProtocol {
  static constexpr Guid kGuid = "E9CA4775-8657-47FC-97E7-7ED65A084324"_guid;
  using Self = HiiFontProtocol;

  // Allocates the image when `*image` is null, and always the rows; the caller frees them.
  Status (*StringToImage)(Self*, Flags<HiiOutFlag>, const char16_t* text, const FontDisplayInfo*,
                          ImageOutput** image, size_t x, size_t y, HiiRowInfo** rows, size_t* row_count,
                          size_t* columns);
  void* StringIdToImage;
  // The caller frees the image and its bitmap.
  Status (*GetGlyph)(Self*, char16_t character, const void* display_info, ImageOutput** image,
                     size_t* baseline);
  void* GetFontInfo;
};

}  // namespace efi
