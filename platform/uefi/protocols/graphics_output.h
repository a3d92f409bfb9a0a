#pragma once

#include "platform/uefi/types.h"

namespace efi {

// Blue, green, red and a reserved byte: 0x00RRGGBB.
using BltPixel = uint32_t;

enum class BltOperation : uint32_t { VideoFill, VideoToBuffer, BufferToVideo, VideoToVideo };
enum class PixelFormat : uint32_t { Rgbx, Bgrx, BitMask, BltOnly };

struct GraphicsModeInformation {
  uint32_t version;
  uint32_t width;
  uint32_t height;
  PixelFormat pixel_format;
  uint32_t pixel_masks[4];
  uint32_t pixels_per_scan_line;
};
static_assert(sizeof(GraphicsModeInformation) == 36);

struct GraphicsMode {
  uint32_t max_mode;
  uint32_t mode;
  GraphicsModeInformation* info;
  size_t info_size;
  PhysicalAddress frame_buffer_base;
  size_t frame_buffer_size;
};
static_assert(sizeof(GraphicsMode) == 40);

struct GraphicsOutputProtocol {
  static constexpr Guid kGuid = "9042A9DE-23DC-4A38-96FB-7ADED080516A"_guid;
  using Self = GraphicsOutputProtocol;

  Status (*QueryMode)(Self*, uint32_t mode, size_t* info_size, GraphicsModeInformation** info);
  Status (*SetMode)(Self*, uint32_t mode);
  // `delta` is the bytes of one row of the buffer; 0 means `width` pixels.
  Status (*Blt)(Self*, BltPixel* buffer, BltOperation, size_t source_x, size_t source_y, size_t destination_x,
                size_t destination_y, size_t width, size_t height, size_t delta);
  GraphicsMode* mode;
};

}  // namespace efi
