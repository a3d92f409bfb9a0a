// Supplies the picture that the Picture boot-flow condition shows.
#pragma once

#include "platform/uefi/types.h"

namespace foyer {

struct PictureProviderProtocol {
  static constexpr Guid kGuid = "8FE545E5-DCA9-4D52-BFCD-8F13E717015F"_guid;

  // Called once the picture is on the screen.
  Status (*PictureShown)(PictureProviderProtocol*);
  // A BMP file, as long as its header says, which stays the provider's. It must lie in allocated memory: the
  // size in its header is believed only as far as the memory map bears it out.
  Status (*GetPicture)(size_t* x, size_t* y, const uint8_t** bmp);
};

}  // namespace foyer
