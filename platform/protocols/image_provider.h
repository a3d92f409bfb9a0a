#pragma once

#include <cstddef>

#include "platform/uefi/guid.h"
#include "platform/uefi/status.h"

namespace foyer {

// The collection of pictures that widgets take theirs from, unless they are given another.
inline constexpr Guid kDefaultImageSourceGuid = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

// The board's store of pictures. An image source is a collection of PNG, JPEG or BMP files with 16-bit ids.
// The files that it hands out stay its own, and last until their source is closed.
struct ImageProviderProtocol {
  static constexpr Guid kGuid = "DE97C321-8C29-4AA7-8543-18F4C3949A18"_guid;

  void* reserved[16];
  // Called before setup runs.
  Status (*OpenSource)(const Guid* source);
  Status (*GetImage)(const Guid* source, uint16_t id, const uint8_t** file, size_t* size);
  // Called after setup has run.
  Status (*CloseSource)(const Guid* source);
  // One cell of a strip of pictures.
  Status (*GetCell)(const Guid* source, uint16_t id, size_t cell_size, size_t cell_index,
                    const uint8_t** file, size_t* size);
};
static_assert(offsetof(ImageProviderProtocol, OpenSource) == 0x80);
static_assert(offsetof(ImageProviderProtocol, GetImage) == 0x88);
static_assert(offsetof(ImageProviderProtocol, CloseSource) == 0x90);
static_assert(offsetof(ImageProviderProtocol, GetCell) == 0x98);

}  // namespace foyer
